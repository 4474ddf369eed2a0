/*
 * Opens a program or tape file in two stages. planOpenFile classifies the argument, checks it and
 * fills an OpenPlan without changing the machine; openPlannedFile then places the bytes or inserts
 * the tape, words the status message and may type the starting commands. openFile runs both in
 * turn. A negative start in the plan means that no start address is known, and it is tested,
 * directly or through an empty fileName, before an address is shown or typed.
 */
#include "frontend/open_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "formats/k7_catalogue.h"
#include "formats/program_files.h"
#include "machine/devices/acia.h"
#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "machine/settings.h"
#include "machine/tape.h"
#include "settings/current_texts.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {
// Text `n` with each "%s" replaced by the next of `values`.
std::string filled(int n, std::initializer_list<std::string> values) {
    std::string text = textOf(n);
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // The search resumes after the inserted value, so a "%s" inside a file name is not taken
        // for the next place to fill.
        from = at + value.size();
    }
    return text;
}

// Only the low 16 bits are shown, so a start of -1 would read "$FFFF"; callers rule out a negative
// start first.
std::string hex4(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", unsigned(value) & 0xFFFF);
    return text;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "$1000-$112B": from the lowest byte to the highest.
std::string spanOf(const std::vector<LoadedBytes>& bytes) {
    // The limits start crossed, so if no run holds a byte, low stays above high and the result is
    // "$0000". A run of 300 bytes at $1000 ends at $1000 + 300 - 1 = $112B.
    unsigned low = 0xFFFF, high = 0;
    for (const LoadedBytes& run : bytes) {
        // An empty run has no last byte: size() - 1 would wrap around.
        if (run.bytes.empty()) continue;
        low = std::min(low, run.address);
        high = std::max(high, unsigned(run.address + run.bytes.size() - 1));
    }
    return low > high ? hex4(0) : hex4(int(low)) + "-" + hex4(int(high));
}

// The last "@" counts only with a name before it and no "/" after it: "game.bin@2000" has an
// address, "/home/me@work/game.s19" has none.
bool hasAddress(const std::string& argument) {
    const size_t at = argument.rfind('@');
    return at != std::string::npos && at > 0 && argument.find('/', at) == std::string::npos;
}

// The first binary file on the tape file, which L without a name loads.
void findFirstBinary(OpenPlan& plan) {
    long long size = 0;
    std::FILE* file = openRegularFile(plan.path, size);
    // A tape that cannot be read here leaves fileName empty, and the plan is still a tape to
    // insert, with nothing to start.
    if (!file) return;
    std::vector<uint8_t> bytes(size_t(std::min<long long>(size, TAPE_FILE_LIMIT)));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // Only the bytes really read are searched. A binary file without a start address is passed
    // over for the next one.
    for (const K7File& k7 : k7Catalogue(bytes.data(), got))
        if (k7.kind == K7_KIND_BINARY && k7.start >= 0) {
            plan.fileName = k7.name;
            plan.start = k7.start;
            return;
        }
}
} // namespace

// The whole image is compared, so a ROM file with the same contents as the built-in monitor also
// counts.
bool builtinMonitorRunning() {
    return machine.builtinRom &&
           std::memcmp(machine.romImage, machine.builtinRom, sizeof machine.romImage) == 0;
}

bool planOpenFile(const std::string& argument, OpenPlan& plan, std::string& error) {
    // Clears what an earlier use of the same plan may have left, such as its bytes or start.
    plan = OpenPlan{};
    const bool addressed = hasAddress(argument);
    const std::string path = addressed ? argument.substr(0, argument.rfind('@')) : argument;
    plan.path = path;
    if (!isRegularFile(path)) {
        error = filled(TEXT_OPEN_REFUSED, {path, textOf(TEXT_PROGRAM_WORDS + CANNOT_READ)});
        return false;
    }
    const ProgramFormat format = programFormatOf(path);
    // An @ADDR skips this case and the next two, so a tape or text file given with an address goes
    // through parseProgramLoad as a program.
    if (!addressed && format == ProgramFormat::K7) {
        plan.kind = OpenKind::Tape;
        findFirstBinary(plan);
        return true;
    }
    if (!addressed && isTextTapeName(path)) {
        plan.kind = OpenKind::TextTape;
        return true;
    }
    if (!addressed && format == ProgramFormat::Raw) {
        error = filled(TEXT_OPEN_REFUSED, {path, textOf(TEXT_OPEN_NEEDS_ADDRESS)});
        return false;
    }
    ProgramLoad load;
    std::string why;
    if (!parseProgramLoad(argument, load, why)) {
        error = filled(TEXT_OPEN_REFUSED, {path, textOf(TEXT_OPEN_NEEDS_ADDRESS)});
        return false;
    }
    plan.kind = OpenKind::Program;
    // A file with its own addresses is read here for its start, which stays negative if it names
    // none; readProgramLoad below supplies the bytes to place.
    if (load.ownAddresses) {
        ProgramFile program;
        if (!readProgramFile(path, program, why)) {
            error = filled(TEXT_OPEN_REFUSED, {path, why});
            return false;
        }
        plan.start = program.start;
    } else {
        plan.start = int(load.address);
    }
    // The same reading and checks as --load: every byte in program RAM, or nothing.
    if (!readProgramLoad(load, plan.bytes, why)) {
        error = filled(TEXT_OPEN_REFUSED, {path, textOf(TEXT_OPEN_OUTSIDE_RAM)});
        return false;
    }
    return true;
}

OpenOutcome openPlannedFile(const OpenPlan& plan, bool autostart) {
    OpenOutcome outcome;
    const bool typing = autostart && builtinMonitorRunning();
    const std::string name = baseName(plan.path);
    if (plan.kind == OpenKind::Program) {
        // The plan already holds the checked bytes, so the program's file is not read again.
        placeLoadedBytes(plan.bytes);
        outcome.done = true;
        const std::string span = spanOf(plan.bytes);
        if (plan.start < 0) {
            outcome.message = filled(TEXT_OPEN_LOADED_NO_START, {name, span});
        } else if (typing) {
            // substr(1) drops the "$": a start of $1000 is typed as "G 1000" and a return.
            outcome.typed = "G " + hex4(plan.start).substr(1) + "\r";
            outcome.message = filled(TEXT_OPEN_LOADED_STARTED, {name, span, hex4(plan.start)});
        } else {
            outcome.message = filled(builtinMonitorRunning() ? TEXT_OPEN_LOADED_START_WITH_G
                                                             : TEXT_OPEN_LOADED_START_AT,
                                     {name, span, hex4(plan.start)});
        }
    } else {
        if (!insertMedia(SLOT_TAPE, plan.path)) return outcome; // its notice says why
        outcome.done = true;
        // An empty fileName also means that start was never set, so the branches below can show
        // it.
        if (plan.kind == OpenKind::TextTape || plan.fileName.empty()) {
            outcome.message = filled(TEXT_OPEN_TAPE_INSERTED, {name});
        } else if (typing) {
            // L must come before G, since the program has to be in memory before it is run; a
            // start of $1000 gives "L", return, "G 1000", return.
            outcome.typed = "L\rG " + hex4(plan.start).substr(1) + "\r";
            outcome.message = filled(TEXT_OPEN_TAPE_STARTED, {name, hex4(plan.start)});
        } else {
            outcome.message = filled(builtinMonitorRunning() ? TEXT_OPEN_TAPE_START_WITH_L
                                                             : TEXT_OPEN_TAPE_LOAD_IT,
                                     {name, hex4(plan.start)});
        }
    }
    // Typing starts last, once the bytes are placed or the tape is in.
    if (!outcome.typed.empty()) startPaste(outcome.typed);
    return outcome;
}

OpenOutcome openFile(const std::string& argument, bool autostart) {
    OpenPlan plan;
    std::string error;
    if (!planOpenFile(argument, plan, error)) {
        OpenOutcome refused;
        refused.message = error;
        return refused;
    }
    return openPlannedFile(plan, autostart);
}
