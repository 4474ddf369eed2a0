/*
 * Turns a --load argument into bytes in bank 0 RAM, in three steps the caller runs in order.
 * Parsing splits the text into a path and an address, or a name standing for one; reading opens
 * the file and refuses anything outside program RAM; placing copies the bytes into the machine
 * record. A name has to be resolved into the load's address before reading, because the range
 * check uses that address. Placing checks nothing itself, so it relies on reading having
 * succeeded.
 */
#include "machine/program_load.h"

#include <cctype>
#include <cstdio>

#include "formats/program_files.h"
#include "machine/machine_state.h"
#include "support/regular_file.h"

namespace {
// Four digits at most keep the value within $FFFF. On failure it may hold the digits read so far
// ("BEG" leaves $BE), so it counts only when the result is true.
bool parseHex(const std::string& text, unsigned& value) {
    std::string digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
        digits = digits.substr(2);
    else if (!digits.empty() && digits[0] == '$')
        digits = digits.substr(1);
    // Hex digits only: strtoul alone would take blanks and signs ("@-1" as $FFFF...).
    if (digits.empty() || digits.size() > 4) return false;
    value = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // "$1F4" goes 1, 31, 500.
        value = value * 16 + unsigned(std::isdigit(static_cast<unsigned char>(c))
                                          ? c - '0'
                                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return true;
}

// A debugger symbol, maybe with an offset ("PROG", "PROG+$100"): it starts as a name does.
bool looksLikeName(const std::string& text) {
    if (text.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    return std::isalpha(c) || c == '_' || c == '.' || c == '@';
}

// Bank 0 RAM as the monitor maps it: $0000-$3FFF and $8000-$DFFF.
bool inProgramRam(unsigned address, size_t size) {
    // One past the last byte: a single byte at $3FFF ends at $4000 and fits. A run reaching from
    // the low area into the high one is refused, since it would cross the gap.
    const unsigned long end = address + size;
    return end <= 0x4000 || (address >= 0x8000 && end <= 0xE000);
}
} // namespace

bool parseProgramLoad(const std::string& text, ProgramLoad& load, std::string& error) {
    LoadAddressName name;
    if (!parseProgramLoad(text, load, name, error)) return false;
    // A name that also reads as hex passes: "FILE@ABC" loads at $0ABC.
    if (!name.name.empty() && !name.alsoHex) {
        error = "--load needs FILE@ADDR with ADDR 1 to 4 hex digits (after $ or 0x if you "
                "like), not " +
                text;
        return false;
    }
    return true;
}

bool parseProgramLoad(const std::string& text, ProgramLoad& load, LoadAddressName& name,
                      std::string& error) {
    const size_t at = text.rfind('@');
    load = {};
    name = {};
    // "game.bin@PROG+$100" gives the name "PROG+$100". A tail starting with a digit or $ can only
    // be hex.
    if (at != std::string::npos && at > 0 && looksLikeName(text.substr(at + 1))) {
        name.name = text.substr(at + 1);
        name.alsoHex = parseHex(name.name, load.address);
    }
    if (at == std::string::npos || at == 0 ||
        (name.name.empty() && !parseHex(text.substr(at + 1), load.address))) {
        // No usable address after an @, so the whole text is taken as the path, and what a failed
        // parse left behind is cleared.
        load = {};
        name = {};
        if (programFormatOf(text) == ProgramFormat::Raw) {
            error = "--load needs FILE@ADDR with ADDR 1 to 4 hex digits (after $ or 0x if you "
                    "like), not " +
                    text;
            return false;
        }
        load.path = text;
        load.ownAddresses = true;
        return true;
    }
    if (programFormatOf(text.substr(0, at)) != ProgramFormat::Raw) {
        error = "--load " + text.substr(0, at) + " holds its own addresses: give it without @ADDR";
        return false;
    }
    load.path = text.substr(0, at);
    return true;
}

bool readProgramLoad(const ProgramLoad& load, std::vector<LoadedBytes>& out, std::string& error) {
    if (load.ownAddresses) {
        ProgramFile program;
        std::string why;
        if (!readProgramFile(load.path, program, why)) {
            error = "cannot load " + load.path + ": " + why;
            return false;
        }
        // Every segment is checked before the first is handed over, so a failure leaves the output
        // list as it was.
        for (const ProgramSegment& segment : program.segments)
            if (!inProgramRam(segment.address, segment.bytes.size())) {
                error = load.path + " does not fit in $0000-$3FFF or $8000-$DFFF";
                return false;
            }
        for (ProgramSegment& segment : program.segments)
            out.push_back({segment.address, std::move(segment.bytes)});
        return true;
    }
    long long size = 0;
    std::FILE* file = openRegularFile(load.path, size);
    if (!file) {
        error = "cannot read " + load.path;
        return false;
    }
    // Checked before reading, so a huge file is never held in memory.
    if (size > 0x10000 || !inProgramRam(load.address, size_t(size))) {
        std::fclose(file);
        error = load.path + " (" + std::to_string(size) +
                " bytes) does not fit in $0000-$3FFF or $8000-$DFFF at that address";
        return false;
    }
    LoadedBytes loaded{load.address, std::vector<uint8_t>(size_t(size))};
    const size_t got = std::fread(loaded.bytes.data(), 1, loaded.bytes.size(), file);
    // Asked before closing, while the stream still exists; it tells a read error from a file that
    // merely ended early.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + load.path;
        return false;
    }
    // Drops the zero filling after a short read, so only bytes from the file reach RAM.
    loaded.bytes.resize(got);
    out.push_back(std::move(loaded));
    return true;
}

// Writes the array directly, past busWrite and its bookkeeping. Where runs overlap, the later one
// wins.
void placeLoadedBytes(const std::vector<LoadedBytes>& loaded) {
    for (const LoadedBytes& run : loaded)
        for (size_t i = 0; i < run.bytes.size(); ++i)
            machine.bankedRam[0][run.address + i] = run.bytes[i];
}
