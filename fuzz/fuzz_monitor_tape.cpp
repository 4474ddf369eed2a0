// The built-in monitor running its tape commands over a fuzzed tape. Each command must,
// within a bounded number of cycles, either come back to the prompt or wait at a tape
// routine (the end of the tape, a full or protected tape): anything else is a finding.
#include <string>

#include "fuzz_support.h"
#include "headless/headless_session.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "machine/file_slots.h"

namespace {
const char* const commands[] = {"C\r", "L\r", "T\r", "L A\r", "T A\r",
                                "L A 1000\r", "CAT\r", "S A 1000 10FF\r"};
constexpr long long SLICE = 200000;
constexpr long long BOUND = 40000000; // 20 s of the machine's time

bool waitsAtATapeRoutine() {
    return machine.cpu.PC == TAPE_READ_ENTRY || machine.cpu.PC == TAPE_WRITE_ENTRY;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    const uint8_t mode = in.byte();
    startHeadless();
    machine.settings.tapeWriteProtect = mode & 0x10 ? 0 : 1;
    const std::string tape = scratchDir() + (mode & 0x20 ? "fuzz.txt" : "fuzz.k7");
    writeBytes(tape, in.data, in.size);
    setSlotPath(SLOT_TAPE, tape);
    coldStart();
    TypedInput boot{""};
    runHeadless(boot, RunLimits{cyclesForMs(50), cyclesForMs(5)});

    TypedInput typed{commands[mode & 7]};
    long long ran = 0;
    while (ran < BOUND) {
        const RunResult result = runHeadless(typed, RunLimits{SLICE, 2000});
        ran += result.cycles;
        if (result.paused) return 0; // a loaded program may hold an invalid code
        if (result.inputConsumed && result.cycles < SLICE) return 0; // back at the prompt
        if (typedTextConsumed(typed) && waitsAtATapeRoutine()) return 0;
    }
    finding("a tape command neither returned nor waited at a tape routine");
}
