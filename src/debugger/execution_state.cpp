/*
 * Ties the debugging tools to the machine's run watch. Changes to symbols, breakpoints, trace or
 * profile lead to update(), which derives again what the run watch must report. Instructions
 * arrive by two paths: afterInstruction() while the machine runs on its own, and step() when the
 * debugger drives it. Both write the trace and profile first, then let check() test the breakpoint
 * list. A stop found there goes through noteStop(); on the first path check() may also pause the
 * machine, and takeStopRequest() later hands over the former pause state.
 */
#include "debugger/execution_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "debugger/symbolic_disassembly.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/memory_map.h"
#include "machine/timing.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {

bool handler(uint16_t at, const CpuState& after, int cycles) {
    return executionState().afterInstruction(at, after, cycles);
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", value & 0xFFFF);
    return text;
}

bool builtInMonitorRuns() {
    return machine.builtinRom && machine.settings.romImageName.empty();
}

} // namespace

ExecutionState& executionState() {
    static ExecutionState state;
    return state;
}

// --- Symbols ---------------------------------------------------------------------------

void ExecutionState::symbolsChanged() {
    // The list must resolve its addresses with the new names before update() derives the page
    // marks from it.
    list.resolve(names);
    if (profiler.isRunning()) profiler.nameRoutines(names);
    update();
}

bool ExecutionState::loadSymbolFile(const std::string& path, std::string& error) {
    SymbolFile file;
    if (!readSymbolFile(path, file, error)) return false;
    names.add(std::move(file));
    symbolsChanged();
    return true;
}

bool ExecutionState::unloadSymbolFile(size_t index) {
    if (index >= names.files().size()) return false;
    // The built-in monitor's stay away until asked for again.
    if (names.files()[index].builtIn) wantBuiltIn = false;
    names.remove(index);
    symbolsChanged();
    return true;
}

void ExecutionState::unloadAllSymbols() {
    // hasBuiltIn() has to be asked before clear(). With wantBuiltIn still true, the update() in
    // symbolsChanged() could load the built-in names straight back.
    if (names.hasBuiltIn()) wantBuiltIn = false;
    names.clear();
    symbolsChanged();
}

void ExecutionState::setBuiltInSymbolText(std::string text) {
    builtInText = std::move(text);
    // Names from the old text go first, since syncBuiltInSymbols() does nothing while wanted names
    // are present. The update() inside symbolsChanged() can then load the new text already; the
    // call below serves the case where no built-in names were loaded.
    if (names.removeBuiltIn()) symbolsChanged();
    syncBuiltInSymbols();
}

void ExecutionState::setBuiltInSymbolsWanted(bool wanted) {
    wantBuiltIn = wanted;
    syncBuiltInSymbols();
}

void ExecutionState::syncBuiltInSymbols() {
    const bool wanted = wantBuiltIn && !builtInText.empty() && builtInMonitorRuns();
    // This test also ends a recursion: symbolsChanged() below runs update(), which calls this
    // method again, and by then the names match what is wanted. A text that fails to parse returns
    // before symbolsChanged().
    if (wanted == names.hasBuiltIn()) return;
    if (wanted) {
        SymbolFile file;
        file.builtIn = true;
        std::string error;
        // The build checked the text; a bad one would only leave the names out.
        if (!parseSymbolText(builtInText, "qorva-monitor.sym", file.symbols, error)) return;
        // Below $4000 the monitor names only constants (characters, sizes, offsets): as
        // addresses they would name the user's program RAM.
        std::erase_if(file.symbols, [](const NamedAddress& s) { return s.value < 0x4000; });
        names.add(std::move(file));
    } else {
        names.removeBuiltIn();
    }
    symbolsChanged();
}

// --- Breakpoints -----------------------------------------------------------------------

bool ExecutionState::addBreakpoint(const BreakpointSettings& settings, std::string& error,
                                   int* id) {
    if (!list.add(settings, names, error, id)) return false;
    update();
    return true;
}

bool ExecutionState::replaceBreakpoint(int id, const BreakpointSettings& settings,
                                       std::string& error) {
    if (!list.replace(id, settings, names, error)) return false;
    update();
    return true;
}

bool ExecutionState::removeBreakpoint(int id) {
    if (!list.remove(id)) return false;
    update();
    return true;
}

bool ExecutionState::setBreakpointEnabled(int id, bool enabled) {
    if (!list.setEnabled(id, enabled)) return false;
    update();
    return true;
}

void ExecutionState::clearBreakpoints() {
    list.clear();
    update();
}

void ExecutionState::resetBreakpointHits() {
    list.resetHits();
}

// --- Trace and profile -----------------------------------------------------------------

bool ExecutionState::startTrace(const std::string& path, std::string& error) {
    if (!tracer.open(path, error)) return false;
    update();
    return true;
}

bool ExecutionState::stopTrace(std::string& error) {
    const bool ok = tracer.close(error);
    // Runs even when the close reports an error, so that the run watch follows whatever state the
    // tracer is in now.
    update();
    return ok;
}

void ExecutionState::startProfile() {
    profiler.start(names);
    update();
}

void ExecutionState::stopProfile() {
    profiler.stop();
    update();
}

// --- History and stopwatch -------------------------------------------------------------

std::vector<HistoryLine> ExecutionState::history() const {
    std::vector<HistoryLine> lines;
    const uint32_t end = runWatch.historyCount;
    // Entries are numbered by a running count; begin is the last clear, or HISTORY_LENGTH entries
    // back if that is later. The difference is unsigned and the loop tests for inequality, so a
    // count that wraps past 32 bits still works.
    uint32_t begin =
        end - historyStart > uint32_t(HISTORY_LENGTH) ? end - HISTORY_LENGTH : historyStart;
    for (uint32_t n = begin; n != end; ++n) {
        // The mask turns the running number into a ring slot and needs HISTORY_LENGTH to be a
        // power of two: with 256 slots, entry 300 would be in slot 44.
        const HistoryEntry& e = runWatch.history[n & (HISTORY_LENGTH - 1)];
        // Memory is read when the list is asked for, not when the instruction ran, so code changed
        // since then shows its present bytes.
        const DecodedInstruction d = decodeInstruction(e.at(), peekByte, names, e.DP());
        char text[160];
        std::snprintf(text, sizeof text,
                      "%04X  %-14s %-6s %-20s A=%02X B=%02X X=%04X Y=%04X U=%04X S=%04X DP=%02X "
                      "CC=%02X",
                      e.at(), d.bytes.c_str(), d.mnemonic.c_str(), d.operand.c_str(), e.A(), e.B(),
                      e.X(), e.Y(), e.U(), e.S(), e.DP(), e.CC());
        lines.push_back({e, text});
    }
    return lines;
}

void ExecutionState::clearHistory() {
    historyStart = runWatch.historyCount;
}

void ExecutionState::resetStopwatch() {
    stopMark = totalMark = runWatch.cycles;
    lap = 0;
}

// --- Running ---------------------------------------------------------------------------

void ExecutionState::update() {
    // Comes first because it may change the names, and with them the addresses the marks are
    // derived from.
    syncBuiltInSymbols();
    uint8_t marks[256] = {};
    list.marksInto(marks);
    runWatch.everyInstruction = tracer.isOpen() || profiler.isRunning();
    runWatch.armed = runWatch.everyInstruction || list.anyActive();
    runWatch.afterInstruction = handler;
    if (std::memcmp(marks, runWatch.marks, sizeof marks) != 0) {
        std::memcpy(runWatch.marks, marks, sizeof marks);
        ++runWatch.marksVersion; // the page table derives its entries again
    }
    // Accesses noted under the former settings must not be checked against the new list.
    runWatch.accessCount = 0;
    deriveReports();
}

bool ExecutionState::check(uint16_t at, const CpuState& after, bool fromDebugger) {
    BreakHits hits;
    const int accesses = std::min(runWatch.accessCount, WATCHED_ACCESS_LIMIT);
    for (int i = 0; i < accesses; ++i) {
        const WatchedAccess& a = runWatch.accesses[i];
        list.checkAccess(a.address, a.kind, after, peekByte, hits);
    }
    // PC already points at the next instruction, so an execute breakpoint is found before the
    // instruction there runs. The page mark spares a search of the list: PC $1004 looks at
    // marks[$10].
    if (runWatch.marks[after.PC >> 8] & MARK_EXECUTE)
        list.checkExecute(after.PC, after, peekByte, hits);
    // Logged lines are delivered even when no entry asks for a stop. The oldest line makes room
    // once LOG_LIMIT is reached.
    for (std::string& line : hits.logLines) {
        if (logSink) logSink(line);
        if (logged.size() >= LOG_LIMIT) logged.erase(logged.begin());
        logged.push_back(std::move(line));
    }
    if (hits.stopId == 0) return false;
    StopReason reason;
    reason.kind = STOP_BREAKPOINT;
    reason.breakpointId = hits.stopId;
    reason.address = hits.address;
    reason.accessKind = hits.kind;
    // For an access, the stop is placed at the instruction that made it: if the one at $1004
    // writes $2000, `at` is $1004 and `address` is $2000, although PC has moved on.
    reason.at = hits.kind == BREAK_EXECUTE ? after.PC : at;
    noteStop(reason);
    if (!fromDebugger && !machine.debuggerWindowOpen) {
        // The pause state must be saved before setPaused(1) changes it. With the debugger driving
        // or its window open this block is skipped, and the caller acts on the return value.
        pausedBeforeStop = machine.paused;
        stopRequested = true;
        setPaused(1);
        machine.host.debuggerStopped();
    }
    return true;
}

bool ExecutionState::afterInstruction(uint16_t at, const CpuState& after, int cycles) {
    if (tracer.isOpen()) tracer.write(at, after, cycles, peekByte, names);
    if (profiler.isRunning()) profiler.record(at, after, cycles, peekByte);
    if (!list.anyActive()) return false;
    return check(at, after, false);
}

bool ExecutionState::step() {
    const uint16_t at = machine.cpu.PC;
    const unsigned long long before = runWatch.cycles;
    // Cleared so that check() sees only the accesses of the instruction run next.
    runWatch.accessCount = 0;
    runCycles(1);
    const int cycles = int(runWatch.cycles - before);
    const CpuState& after = machine.cpu;
    recordHistory(at, after, after.PC);
    if (tracer.isOpen()) tracer.write(at, after, cycles, peekByte, names);
    if (profiler.isRunning()) profiler.record(at, after, cycles, peekByte);
    const bool stop = list.anyActive() && check(at, after, true);
    runWatch.accessCount = 0;
    deriveReports();
    return stop;
}

void ExecutionState::noteStop(const StopReason& reason) {
    stopped = reason;
    // The lap is measured before the mark moves: with stopMark 1000 and 1250 cycles run, lap
    // becomes 250 and the next one counts from 1250.
    lap = runWatch.cycles - stopMark;
    stopMark = runWatch.cycles;
}

bool ExecutionState::takeStopRequest(int& pausedBefore) {
    if (!stopRequested) return false;
    stopRequested = false;
    pausedBefore = pausedBeforeStop;
    return true;
}

std::string ExecutionState::stopText() const {
    char text[256];
    switch (stopped.kind) {
    case STOP_BREAKPOINT:
        if (stopped.accessKind == BREAK_EXECUTE) {
            // The texts from textOf() serve as formats, so their placeholders must take the
            // breakpoint number first and then the addresses, in the order passed here and below.
            std::snprintf(text, sizeof text, textOf(TEXT_STOP_EXECUTE), stopped.breakpointId,
                          hex4(stopped.at).c_str());
        } else {
            const std::string name = names.operandName(stopped.address);
            const std::string where =
                hex4(stopped.address) + (name.empty() ? "" : " (" + name + ")");
            std::snprintf(
                text, sizeof text,
                textOf(stopped.accessKind == BREAK_READ ? TEXT_STOP_READ : TEXT_STOP_WRITE),
                stopped.breakpointId, where.c_str(), hex4(stopped.at).c_str());
        }
        return text;
    case STOP_STEP:
    case STOP_USER:
        std::snprintf(text, sizeof text, textOf(TEXT_STOP_AT), hex4(stopped.at).c_str());
        return text;
    default: return {};
    }
}

void ExecutionState::reset() {
    std::string ignored;
    tracer.close(ignored);
    profiler = Profile{};
    list.clear();
    names.clear();
    // An empty text keeps the update() at the end from loading built-in names, although
    // wantBuiltIn goes back to true.
    builtInText.clear();
    wantBuiltIn = true;
    logged.clear();
    logSink = nullptr;
    stopped = {};
    stopRequested = false;
    pausedBeforeStop = 0;
    resetRunWatch();
    stopMark = totalMark = lap = 0;
    historyStart = 0;
    // Must be last: it derives the run watch's settings from the emptied list, tracer and
    // profiler.
    update();
}
