// The one execution state of the debugging tools: the symbols, the breakpoint list, the
// trace, the profile, the history, the stopwatch and the last stop. The debugger window, the
// headless runner (and later its stop conditions and a GDB stub) all drive this one object,
// so a breakpoint set one way is seen by the others.
//
// It arms the run watch (machine/run_watch.h) whenever a breakpoint is active or a trace or
// profile runs: the machine then reports to it as it runs on its own, and a breakpoint that
// stops pauses the machine and asks the host to open the debugger on it. With nothing set the
// run watch stays unarmed and the run loop is the one without a debugger. Runs driven by the
// debugger itself go one instruction at a time through step().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/profile.h"
#include "debugger/symbol_set.h"
#include "debugger/trace_file.h"
#include "machine/run_watch.h"

enum StopKind : int {
    STOP_NONE = 0,
    STOP_USER,       // the debugger opened or a run was stopped by hand
    STOP_STEP,       // one instruction, or the old break box
    STOP_BREAKPOINT, // an entry of the list
};

struct StopReason {
    StopKind kind = STOP_NONE;
    int breakpointId = 0;
    uint16_t at = 0;      // where the code lists start: the instruction to run, or the one
                          // that made the access
    uint16_t address = 0; // the address the breakpoint was reached at
    unsigned accessKind = 0;
};

// The history's entries as lists show them.
struct HistoryLine {
    HistoryEntry entry;
    std::string text; // "F8E1  BD F8 E1   JSR  PUTCH   A=0D B=00 X=...": address, bytes,
                      // instruction with names, registers after
};

class ExecutionState {
  public:
    // --- Symbols ----------------------------------------------------------------------
    const SymbolSet& symbols() const { return names; }
    // Loads a file (replacing one of the same path); false with the file and line in `error`.
    bool loadSymbolFile(const std::string& path, std::string& error);
    bool unloadSymbolFile(size_t index); // index in symbols().files()
    void unloadAllSymbols();
    // The built-in monitor's symbol text, loaded while the built-in monitor runs unless the
    // user unloaded it (builtInSymbolsWanted): the names of $4000 up, where its code, its
    // variables and the devices are (below, it names only constants).
    void setBuiltInSymbolText(std::string text);
    bool builtInSymbolsWanted() const { return wantBuiltIn; }
    void setBuiltInSymbolsWanted(bool wanted);
    // Loads or drops the built-in monitor's symbols as the ROM in use asks.
    void syncBuiltInSymbols();

    // --- Breakpoints ------------------------------------------------------------------
    const BreakpointList& breakpoints() const { return list; }
    bool addBreakpoint(const BreakpointSettings& settings, std::string& error, int* id = nullptr);
    bool replaceBreakpoint(int id, const BreakpointSettings& settings, std::string& error);
    bool removeBreakpoint(int id);
    bool setBreakpointEnabled(int id, bool enabled);
    void clearBreakpoints();
    void resetBreakpointHits();

    // --- Trace and profile ------------------------------------------------------------
    bool startTrace(const std::string& path, std::string& error);
    bool stopTrace(std::string& error);
    const TraceFile& trace() const { return tracer; }
    void startProfile();
    void stopProfile();
    const Profile& profile() const { return profiler; }

    // --- History and stopwatch --------------------------------------------------------
    // The last instructions run while watched, oldest first (at most HISTORY_LENGTH).
    std::vector<HistoryLine> history() const;
    void clearHistory();
    // Cycles between the last two stops, and since the stopwatch was reset.
    unsigned long long cyclesSinceStop() const { return lap; }
    unsigned long long totalCycles() const { return runWatch.cycles - totalMark; }
    void resetStopwatch();

    // --- Running ----------------------------------------------------------------------
    // One instruction run by the debugger (runCycles(1)): recorded, traced, profiled and
    // checked against the list; true when a breakpoint stops there (lastStop() says which).
    bool step();
    // A stop, for the stopwatch and lastStop().
    void noteStop(const StopReason& reason);
    const StopReason& lastStop() const { return stopped; }
    // Taken once by the debugger that opens after a breakpoint stopped the machine running
    // on its own: true then, with the pause state from before the stop in `pausedBefore`.
    bool takeStopRequest(int& pausedBefore);
    // A text for the last stop: "Breakpoint 2: write $2000 at $1004".
    std::string stopText() const;

    // The lines logged by logpoints, the latest last (at most LOG_LIMIT kept), and where
    // each also goes as it comes (null: nowhere else).
    static constexpr size_t LOG_LIMIT = 1000;
    const std::vector<std::string>& logLines() const { return logged; }
    void clearLog() { logged.clear(); }
    void (*logSink)(const std::string& line) = nullptr;

    // Everything off and empty, the symbols dropped: a fresh process's state.
    void reset();

    // The run watch's handler.
    bool afterInstruction(uint16_t at, const CpuState& after, int cycles);

  private:
    void update();
    void symbolsChanged();
    bool check(uint16_t at, const CpuState& after, bool fromDebugger);

    SymbolSet names;
    std::string builtInText;
    bool wantBuiltIn = true;
    BreakpointList list;
    TraceFile tracer;
    Profile profiler;
    std::vector<std::string> logged;
    StopReason stopped;
    unsigned long long stopMark = 0, totalMark = 0, lap = 0;
    bool stopRequested = false;
    int pausedBeforeStop = 0;
    uint32_t historyStart = 0; // historyCount when the history was last cleared
};

ExecutionState& executionState();
