/*
 * Turns listing entries into a flat image, the bytes in source order, address segments and listing
 * text, and a symbol table into a symbol list. The functions share no state, so they can run in
 * any order. Those that place bytes by address use a map of 64K cells indexed by entry address
 * plus offset with no range check, so an entry with bytes must lie within 0 to $FFFF.
 */
#include "asm/output_image.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string where(const ListingEntry& entry) {
    return entry.file + ":" + std::to_string(entry.line) + ": error: ";
}

std::string hex4(int64_t value) {
    char text[8];
    snprintf(text, sizeof text, "$%04X", static_cast<unsigned>(value & 0xFFFF));
    return text;
}

} // namespace

// Needs two passes over the entries, since the default range is known only once all bytes are
// placed. Errors do not stop it: the image is filled even when the result is false.
bool buildImage(const std::vector<ListingEntry>& entries, std::vector<AddressRange> ranges,
                uint8_t fill, std::vector<uint8_t>& image, std::vector<std::string>& errors) {
    std::vector<const ListingEntry*> owner(0x10000, nullptr);
    std::vector<uint8_t> memory(0x10000, fill);
    int lowest = 0x10000, highest = -1;
    bool ok = true;
    for (const ListingEntry& entry : entries) {
        bool reported = false;
        for (size_t i = 0; i < entry.bytes.size(); ++i) {
            int address = static_cast<int>(entry.address + static_cast<int64_t>(i));
            // The later entry takes over the cell, so its byte wins and a third one is reported
            // against it. An entry is reported once, however many of its bytes overlap.
            if (owner[address] && !reported) {
                const ListingEntry& first = *owner[address];
                errors.push_back(where(entry) + "code at " + hex4(address) +
                                 " overlaps code from " + first.file + ":" +
                                 std::to_string(first.line));
                reported = true;
                ok = false;
            }
            owner[address] = &entry;
            memory[address] = entry.bytes[i];
            lowest = std::min(lowest, address);
            highest = std::max(highest, address);
        }
    }
    // Bytes at $1000 and $1003 alone give the range $1000-$1003: four bytes, the middle two of
    // them fill. With no bytes and no ranges, highest stays -1 and the image is empty.
    if (ranges.empty() && highest >= 0) ranges.push_back({lowest, highest});
    for (const ListingEntry& entry : entries) {
        for (size_t i = 0; i < entry.bytes.size(); ++i) {
            int address = static_cast<int>(entry.address + static_cast<int64_t>(i));
            bool inside = false;
            for (const AddressRange& range : ranges)
                inside = inside || (address >= range.from && address <= range.to);
            if (!inside) {
                errors.push_back(where(entry) + "code at " + hex4(address) +
                                 " is outside every output range");
                ok = false;
                break;
            }
        }
    }
    image.clear();
    for (const AddressRange& range : ranges)
        image.insert(image.end(), memory.begin() + range.from, memory.begin() + range.to + 1);
    return ok;
}

std::vector<uint8_t> sourceOrderBytes(const std::vector<ListingEntry>& entries) {
    std::vector<uint8_t> bytes;
    for (const ListingEntry& entry : entries)
        bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
    return bytes;
}

std::string formatListing(const std::vector<ListingEntry>& entries) {
    std::string out;
    char text[64];
    for (const ListingEntry& entry : entries) {
        size_t shown = 0;
        // Runs at least once, so an entry without bytes still gets a row. Ten bytes give two rows,
        // the second at address + 8 with no source text.
        do {
            std::string bytes;
            for (size_t i = shown; i < entry.bytes.size() && i < shown + 8; ++i) {
                snprintf(text, sizeof text, "%02X", entry.bytes[i]);
                bytes += text;
            }
            // Each of the three forms ends up 22 columns wide so that the source text lines up: 4
            // + 1 + 16 + 1 for an address row, 11 for a value row plus the 11 blanks appended
            // below.
            if (entry.showsValue)
                snprintf(text, sizeof text, "     =%04X ",
                         static_cast<unsigned>(entry.value & 0xFFFF));
            else if (entry.address >= 0)
                snprintf(
                    text, sizeof text, "%04X %-16s ",
                    static_cast<unsigned>((entry.address + static_cast<int64_t>(shown)) & 0xFFFF),
                    bytes.c_str());
            else
                snprintf(text, sizeof text, "%22s", "");
            out += text;
            if (entry.showsValue) out.append(11, ' ');
            if (shown == 0) out += entry.text;
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n';
            shown += 8;
        } while (shown < entry.bytes.size());
        for (const std::string& note : entry.notes)
            out += "*** " + note + "\n";
    }
    return out;
}

ProgramFile assembledProgram(const std::vector<ListingEntry>& entries, int64_t start) {
    // An int cell can hold -1 for "not written", which no byte equals. Where entries overlap, the
    // later byte stays.
    std::vector<int> memory(0x10000, -1);
    for (const ListingEntry& entry : entries)
        for (size_t i = 0; i < entry.bytes.size(); ++i)
            memory[static_cast<size_t>(entry.address) + i] = entry.bytes[i];
    ProgramFile program;
    program.start = static_cast<int>(start);
    for (int address = 0; address < 0x10000; ++address) {
        if (memory[address] < 0) continue;
        // A segment starts after a gap, so back() below has one to append to: bytes at $0100,
        // $0101 and $0200 give two segments.
        if (address == 0 || memory[address - 1] < 0)
            program.segments.push_back({static_cast<uint16_t>(address), {}});
        program.segments.back().bytes.push_back(static_cast<uint8_t>(memory[address]));
    }
    return program;
}

std::string formatSymbols(const SymbolTable& symbols) {
    std::string out;
    char text[16];
    for (const auto& [name, symbol] : symbols.all()) {
        // Numeric local labels have many definitions and no name of their own.
        if (!symbol.definedThisPass || name.find('#') != std::string::npos) continue;
        snprintf(text, sizeof text, " $%04X\n",
                 static_cast<unsigned>(symbol.current.value & 0xFFFF));
        out += name + text;
    }
    return out;
}
