/*
 * Turns what a GDB client asks into operations on the emulated machine, and the machine's stops
 * into replies. The owner calls service in a loop: it polls the socket, handles a client coming or
 * going, carries out the session's pending action, and then runs a slice or looks for a stop.
 * GdbMachineTarget serves registers, memory, breakpoints and monitor commands, and remembers which
 * breakpoint list entries belong to GDB. That map decides how a stop is described and what is
 * removed when the client leaves.
 */
#include "debugger/gdb_stub.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "debugger/debugger_writes.h"
#include "debugger/execution_state.h"
#include "machine/address_map.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/timing.h"

namespace {

constexpr int SIGNAL_INT = 2, SIGNAL_ILL = 4, SIGNAL_TRAP = 5;

std::string hexAddress(unsigned address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address & 0xFFFF);
    return text;
}

// Translates a Z packet kind into the breakpoint list's bit mask. An access watch sets both bits;
// 0 marks a kind that insertBreak refuses, such as 1.
unsigned listKinds(int gdbKind) {
    switch (gdbKind) {
    case GDB_BREAK_EXEC: return BREAK_EXECUTE;
    case GDB_WATCH_WRITE: return BREAK_WRITE;
    case GDB_WATCH_READ: return BREAK_READ;
    case GDB_WATCH_ACCESS: return BREAK_READ | BREAK_WRITE;
    default: return 0;
    }
}

} // namespace

// Page switches are read straight from bank 15's RAM: GDB_PAGE_SWITCH0 + 3 gives the byte at
// PAGE_SWITCH_BASE + 3. A number outside the register set reads as 0.
unsigned GdbMachineTarget::readRegister(int n) {
    const CpuState& c = machine.cpu;
    switch (n) {
    case GDB_CC: return c.CC;
    case GDB_A: return c.A;
    case GDB_B: return c.B;
    case GDB_DP: return c.DP;
    case GDB_X: return c.X;
    case GDB_Y: return c.Y;
    case GDB_U: return c.U;
    case GDB_S: return c.S;
    case GDB_PC: return c.PC;
    case GDB_BANK: return unsigned(machine.currentBank);
    default:
        if (n > GDB_BANK && n < GDB_REGISTER_COUNT)
            return machine.bankedRam[15][PAGE_SWITCH_BASE + (n - GDB_PAGE_SWITCH0)];
        return 0;
    }
}

// Values are cut to the width of the register, and the bank to 0-15, so 0x12 selects bank 2.
// Unknown numbers are ignored.
void GdbMachineTarget::writeRegister(int n, unsigned value) {
    CpuState& c = machine.cpu;
    switch (n) {
    case GDB_CC: c.CC = uint8_t(value); break;
    case GDB_A: c.A = uint8_t(value); break;
    case GDB_B: c.B = uint8_t(value); break;
    case GDB_DP: c.DP = uint8_t(value); break;
    case GDB_X: c.X = uint16_t(value); break;
    case GDB_Y: c.Y = uint16_t(value); break;
    case GDB_U: c.U = uint16_t(value); break;
    case GDB_S: c.S = uint16_t(value); break;
    case GDB_PC: c.PC = uint16_t(value); break;
    case GDB_BANK: machine.currentBank = int(value & 15); break;
    default:
        // Through the bus, so the page table follows the switch as it does for a program's.
        if (n > GDB_BANK && n < GDB_REGISTER_COUNT)
            poke(uint16_t(PAGE_SWITCH_BASE + (n - GDB_PAGE_SWITCH0)), uint8_t(value));
        break;
    }
}

uint8_t GdbMachineTarget::peek(uint16_t address) {
    return peekByte(address);
}

void GdbMachineTarget::poke(uint16_t address, uint8_t value) {
    DebuggerWrites writes;
    busWrite(address, value);
}

bool GdbMachineTarget::insertBreak(int kind, uint16_t address, unsigned length) {
    const unsigned kinds = listKinds(kind);
    if (kinds == 0 || length == 0) return false;
    // The whole triple is the key, so a removal must repeat the same kind, address and length. Two
    // watches of different kinds on one address stay separate entries.
    const auto key = std::make_tuple(kind, unsigned(address), length);
    if (ids.count(key)) return true; // GDB inserts again what it inserted
    BreakpointSettings settings;
    settings.kinds = kinds;
    settings.from = hexAddress(address);
    // The range is inclusive and stops at the top of memory: address 0xFFFE with length 4 would
    // reach 0x10001 and is cut to 0xFFFF. A single address leaves `to` unset.
    const unsigned last = std::min(0xFFFFu, address + length - 1);
    if (last != address) settings.to = hexAddress(last);
    std::string error;
    int id = 0;
    if (!executionState().addBreakpoint(settings, error, &id)) return false;
    ids[key] = id;
    return true;
}

// Only entries recorded in ids can be removed here, so a client cannot take away a breakpoint set
// in the window.
bool GdbMachineTarget::removeBreak(int kind, uint16_t address, unsigned length) {
    const auto found = ids.find(std::make_tuple(kind, unsigned(address), length));
    if (found == ids.end()) return false;
    executionState().removeBreakpoint(found->second);
    ids.erase(found);
    return true;
}

// Callers test the result against GDB_WATCH_WRITE, so both -1 and an execution breakpoint (0) are
// reported without a watch address.
int GdbMachineTarget::kindOf(int id) const {
    for (const auto& [key, entry] : ids)
        if (entry == id) return std::get<0>(key);
    return -1;
}

void GdbMachineTarget::removeAll() {
    for (const auto& [key, id] : ids)
        executionState().removeBreakpoint(id);
    ids.clear();
}

bool GdbMachineTarget::monitor(const std::string& command, std::string& output) {
    std::istringstream words(command);
    std::string verb, argument, rest;
    words >> verb >> argument;
    // What follows the second word keeps its leading blank. The trace command strips it, while
    // symbols needs it to rebuild a file name with blanks: "my" + " file.sym".
    std::getline(words, rest);
    if (verb == "reset" && argument.empty()) {
        machineReset();
        output = "reset";
        return true;
    }
    if (verb == "cold" && argument.empty()) {
        coldStart();
        output = "cold start";
        return true;
    }
    if (verb == "cycles" && argument.empty()) {
        ExecutionState& state = executionState();
        output = "cycles since the last stop " + std::to_string(state.cyclesSinceStop()) +
                 ", in all " + std::to_string(state.totalCycles());
        return true;
    }
    if (verb == "trace" && (argument == "on" || argument == "off")) {
        ExecutionState& state = executionState();
        std::string error;
        // With nothing but blanks left, substr starts at the end and gives an empty name, which
        // selects the default file below.
        std::string file = rest.substr(rest.find_first_not_of(' ') == std::string::npos
                                           ? rest.size()
                                           : rest.find_first_not_of(' '));
        if (file.empty()) file = "qorva-trace.txt";
        const bool done = argument == "on" ? state.startTrace(file, error) : state.stopTrace(error);
        output = done ? (argument == "on" ? "tracing to " + file : "trace ended") : error;
        return done;
    }
    if (verb == "symbols" && !argument.empty()) {
        std::string error;
        const std::string file = argument + rest;
        if (!executionState().loadSymbolFile(file, error)) {
            output = error;
            return false;
        }
        output = "symbols loaded from " + file;
        return true;
    }
    output = "monitor commands: reset, cold, cycles, trace on [FILE], trace off, symbols FILE";
    return false;
}

bool GdbStub::start(const std::string& host, int port, std::string& error) {
    return server.listen(host, port, error);
}

// The release comes only with a client connected; otherwise a pause made elsewhere stays as it is.
void GdbStub::stop() {
    if (server.connected()) release();
    server.close();
}

bool GdbStub::clientRunning() const {
    // session() has no const form; the pointer is used here only to read the running flag.
    GdbSession* session = const_cast<GdbServer&>(server).session();
    return session && session->machineRunning();
}

bool GdbStub::takeKill() {
    const bool taken = killed;
    killed = false;
    return taken;
}

void GdbStub::release() {
    target.removeAll();
    setPaused(0);
}

void GdbStub::report(const GdbStop& stop) {
    if (GdbSession* session = server.session()) session->reportStop(stop);
    server.flush();
}

// Tells the client why the machine is paused. A breakpoint comes first, then an invalid operation
// code if the settings stop on one; any other pause, such as one made in the window, goes out as
// SIGINT. A breakpoint GDB did not set still counts as SIGTRAP, but without watch details.
void GdbStub::reportStopIfPaused() {
    if (!machine.paused) return;
    GdbStop stop;
    int pausedBefore = 0;
    if (executionState().takeStopRequest(pausedBefore) &&
        executionState().lastStop().kind == STOP_BREAKPOINT) {
        const StopReason& reason = executionState().lastStop();
        const int kind = target.kindOf(reason.breakpointId);
        stop.signal = SIGNAL_TRAP;
        if (kind >= GDB_WATCH_WRITE) {
            stop.watchKind = kind;
            stop.watchAddress = reason.address;
        }
    } else if (machine.settings.stopOnInvalidOpcode && machine.lastInvalidCode != 0) {
        stop.signal = SIGNAL_ILL;
    } else {
        stop.signal = SIGNAL_INT;
    }
    report(stop);
}

void GdbStub::service(int waitMs, int runSlice) {
    // While slices are to be run the poll must not wait, or each slice would be held up by waitMs.
    server.poll(clientRunning() && runSlice > 0 ? 0 : waitMs);
    if (server.takeArrival()) setPaused(1); // the machine waits for the client's orders
    if (server.takeDeparture()) release();
    GdbSession* session = server.session();
    if (!session) return;

    switch (session->takeAction()) {
    case GdbAction::Continue: {
        int ignored = 0;
        executionState().takeStopRequest(ignored); // only a stop after this one is reported
        // A code left from an earlier stop would make the next unrelated pause look like SIGILL.
        machine.lastInvalidCode = 0;
        setPaused(0);
        break;
    }
    case GdbAction::Step: {
        const bool stopped = executionState().step();
        // A step is always answered, with the default signal 5; `stopped` only decides whether a
        // watchpoint is looked up and named.
        GdbStop stop;
        if (stopped) {
            const StopReason& reason = executionState().lastStop();
            const int kind = target.kindOf(reason.breakpointId);
            if (kind >= GDB_WATCH_WRITE) {
                stop.watchKind = kind;
                stop.watchAddress = reason.address;
            }
        }
        report(stop);
        break;
    }
    case GdbAction::Kill:
        killed = true;
        server.dropClient();
        // dropClient has just recorded a departure. Taking it here keeps the next service call
        // from releasing a second time and undoing a pause made in between.
        server.takeDeparture();
        release();
        return;
    case GdbAction::Detach:
        server.flush(); // the OK first
        server.dropClient();
        server.takeDeparture();
        release();
        return;
    case GdbAction::None: break;
    }

    // A Continue handled above comes through here too, so its first slice can run in the same
    // call.
    if (!session->machineRunning()) return;
    if (session->takeInterrupt()) {
        setPaused(1);
        report(GdbStop{SIGNAL_INT});
        return;
    }
    if (runSlice > 0 && !machine.paused) runCycles(runSlice);
    // With runSlice 0 the machine runs between calls, and this check is where its stop is noticed.
    reportStopIfPaused();
}

GdbStub& gdbStub() {
    static GdbStub stub;
    return stub;
}
