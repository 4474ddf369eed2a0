// The built-in monitor running its tape commands over a fuzzed tape. Each command must,
// within a bounded number of cycles, either come back to the prompt or wait at a tape
// routine (the end of the tape, a full or protected tape): anything else is a finding. The
// monitor is booted once and put back at its prompt for every input, and the run is looked
// at every 2,000 cycles: back at the prompt is the monitor waiting in its key routine with
// the command typed, which needs no watch on the bus (a watch would make every instruction
// take the slow path).
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "machine_snapshot.h"

namespace {
const char* const commands[] = {"C\r",   "L\r",        "T\r",   "L A\r",
                                "T A\r", "L A 1000\r", "CAT\r", "S A 1000 10FF\r"};
constexpr int SLICE = 2000;
constexpr int TYPING_SLICE = 300;
// Room for the command's own output and, per tape byte, what the slowest command makes of it:
// the byte itself takes 1,000 cycles of the tape unit, and T lists a text of line ends as
// one scrolled and blanked line each (some 5,000 cycles).
constexpr long long BOUND = 2000000;
constexpr long long PER_TAPE_BYTE = 8000;

bool waitsAtATapeRoutine() {
    return machine.cpu.PC == TAPE_READ_ENTRY || machine.cpu.PC == TAPE_WRITE_ENTRY;
}

// The monitor's key routine, as its entry table at $F803 names it (JMP GETCH), and the
// three instructions of its wait loop.
bool waitsForAKey() {
    static const uint16_t getch =
        uint16_t(machine.romImage[0x3804] << 8 | machine.romImage[0x3805]);
    return machine.RDR == 0 && machine.cpu.PC >= getch && machine.cpu.PC < getch + 8;
}

MachineSnapshot& atThePrompt() {
    static MachineSnapshot* booted = [] {
        startHeadless();
        machine.host.postNotice = [](int) {};
        coldStart();
        TypedInput boot{""};
        runHeadless(boot, RunLimits{cyclesForMs(50), cyclesForMs(5)});
        auto* snapshot = new MachineSnapshot;
        snapshot->take();
        return snapshot;
    }();
    return *booted;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const uint8_t mode = in.byte();
    MachineSnapshot& booted = atThePrompt();
    booted.put();
    if (mode == 0xC5 && !booted.matches()) finding("the booted machine came back changed");
    // The screen's cells emptied, so that only what the command prints is drawn: the monitor
    // never reads them back, and a tape byte costs 1,000 cycles, so a full screen drawn every
    // 3,200 was most of each input's time.
    std::memset(machine.videoRam, 0, sizeof machine.videoRam);
    machine.settings.tapeWriteProtect = mode & 0x10 ? 0 : 1;
    const std::string tape = scratchDir() + (mode & 0x20 ? "fuzz.txt" : "fuzz.k7");
    writeBytes(tape, in.data, in.size);
    setSlotPath(SLOT_TAPE, tape);
    loadTape();

    TypedInput typed{commands[mode & 7]};
    const long long bound = BOUND + PER_TAPE_BYTE * (long long)in.size;
    for (long long ran = 0; ran < bound;) {
        feedTypedText(typed);
        // Short slices while typing: the monitor takes a key within a few hundred cycles.
        const int cycles = runCycles(typedTextConsumed(typed) ? SLICE : TYPING_SLICE);
        ran += cycles;
        if (machine.paused || cycles <= 0) return 0; // a loaded program may hold an invalid code
        if (!typedTextConsumed(typed)) continue;
        if (waitsForAKey() || waitsAtATapeRoutine()) return 0;
    }
    finding("a tape command neither returned nor waited at a tape routine");
}
