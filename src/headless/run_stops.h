// The stop conditions of a headless run that look at instructions and accesses. Breaks and
// watches are entries of the debugger's breakpoint list (debugger/execution_state.h), the one
// the window and the GDB stub use, and are read back from its last stop. The two ports a test
// program may use are the runner's own: a write to the exit port ends the run with that value
// as the exit code, and each byte written to the print port goes to stdout. They wrap the
// machine's write hook only while a run has one, so without them the machine runs exactly as
// it does without a runner.
#pragma once

#include <cstdint>
#include <string>

#include "headless/run_steps.h"

struct RunPorts {
    int exitPort = -1, printPort = -1; // negative: none
    // Where the bytes of the print port go; stdout when null.
    std::string* printed = nullptr;

    bool any() const { return exitPort >= 0 || printPort >= 0; }
};

// What stopped a run at an instruction.
struct StopHit {
    EndedBy kind = EndedBy::None;
    uint16_t address = 0; // the break, the address read or written, the exit port
    // The instruction to run next (a break, the exit port), or the one that made the access.
    uint16_t pc = 0;
    uint8_t value = 0; // the byte written to the exit port; for a watch, the byte there now
};

// Runs up to `n` cycles (runCycles) with the ports armed and returns the cycles run;
// `hit.kind` is set when a breakpoint of the list or the exit port ended it, the machine then
// left paused as it was before.
int runCyclesWithStops(int n, const RunPorts& ports, StopHit& hit);

// An address as the steps write it, read as the debugger reads one: hex ($ or 0x before it if
// you like), a symbol of the loaded symbol files, symbol+offset, or an expression of them.
bool resolveAddress(const std::string& text, uint16_t& value, std::string& error);
// "$101E", or "$101E (done)" where a symbol names it.
std::string addressText(uint16_t address);
