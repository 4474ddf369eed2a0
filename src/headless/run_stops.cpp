/*
 * Runs the emulated machine for a number of cycles and reports what stopped it: a write to the
 * exit port or an entry of the debugger's breakpoint list. While a port is set, runCyclesWithStops
 * puts portWrite in place of the machine's write hook and shares the ports and the hit with it
 * through file-level pointers, since the hook takes no context. The address functions translate
 * between text and numbers with the debugger's symbols.
 */
#include "headless/run_stops.h"

#include <cstdio>

#include "debugger/debug_expression.h"
#include "debugger/execution_state.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/timing.h"

namespace {

// Set only around the runCycles call of a run with ports: portWrite uses them unchecked, and they
// point at that call's arguments.
const RunPorts* armed = nullptr;
StopHit* pending = nullptr;
void (*innerWrite)(uint16_t, uint8_t) = nullptr;

void portWrite(uint16_t address, uint8_t value) {
    innerWrite(address, value);
    if (armed->printPort == address) {
        if (armed->printed)
            armed->printed->push_back(char(value));
        else
            std::fputc(value, stdout);
    }
    // The kind test keeps the first exit write; pc stays 0 here and is filled in after the run.
    if (armed->exitPort == address && pending->kind == EndedBy::None) {
        // The run loop looks at the pause between instructions: this one is the last.
        *pending = {EndedBy::Exit, address, 0, value};
        setPaused(1);
    }
}

EndedBy endedByAccess(unsigned kind) {
    if (kind == BREAK_READ) return EndedBy::WatchRead;
    if (kind == BREAK_WRITE) return EndedBy::WatchWrite;
    return EndedBy::Break;
}

} // namespace

int runCyclesWithStops(int n, const RunPorts& ports, StopHit& hit) {
    hit = {};
    const int pausedBefore = machine.paused;
    int ran = 0;
    if (ports.any()) {
        armed = &ports;
        pending = &hit;
        innerWrite = machine.writeHook;
        machine.writeHook = portWrite;
        // A hook other than the memory map's own makes the run go one instruction at a time,
        // so the pause the exit port asks for comes right after its instruction.
        ran = runCycles(n);
        machine.writeHook = innerWrite;
        armed = nullptr;
        pending = nullptr;
        if (hit.kind == EndedBy::Exit) {
            hit.pc = machine.cpu.PC;
            setPaused(pausedBefore);
        }
    } else {
        ran = runCycles(n);
    }
    int pausedByBreak = 0;
    if (executionState().takeStopRequest(pausedByBreak)) {
        const StopReason& reason = executionState().lastStop();
        // An exit already recorded wins over a breakpoint, but the debugger's stop request is
        // still taken and its pause state applied.
        if (hit.kind == EndedBy::None) {
            hit.kind = endedByAccess(reason.accessKind);
            hit.address = reason.address;
            hit.pc = reason.at;
            hit.value = peekByte(reason.address);
        }
        setPaused(pausedByBreak);
    }
    return ran;
}

bool resolveAddress(const std::string& text, uint16_t& value, std::string& error) {
    std::string why;
    if (parseAddress(text, executionState().symbols(), value, why)) return true;
    error = "no address " + text + " (" + why + ")";
    return false;
}

std::string addressText(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    const std::string* name = executionState().symbols().nameAt(address);
    return name ? std::string(text) + " (" + *name + ")" : std::string(text);
}
