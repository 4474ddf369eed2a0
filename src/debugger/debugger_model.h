// The debugger window without its widgets: it owns the execution state (run mode, the three
// break checks, whether a run is going on) and keeps every text the window shows as a
// snapshot. The window sends the commands below with the texts of its boxes and, after each,
// rewrites the widgets of the groups that takeChanges() names; it never reads the machine
// itself. Everything runs on the one GUI thread, between processor steps.
#pragma once

#include <string>
#include <vector>

#include "debugger/breakpoints.h"
#include "debugger/debugger_views.h"

class ExecutionState;

enum RunMode : int { RUN_GO = 1, RUN_NEXT_STEP = 2, RUN_STEP_OVER = 3 };

// The groups of the window a command rewrote.
enum DebuggerChange : unsigned {
    CHANGED_PROCESSOR = 1u << 0,  // flags, ACIA, device page, registers, MC6845, page line
    CHANGED_BANK = 1u << 1,       // the "Ram bank" box
    CHANGED_CODE = 1u << 2,       // the code list from PC (or from a stop)
    CHANGED_BREAK = 1u << 3,      // the break address box and the run mode buttons
    CHANGED_MEMORY = 1u << 4,     // the memory panel, video RAM and page switch dumps
    CHANGED_TOOLS = 1u << 5,      // stopwatch, stop, history, breakpoints, log, profile, symbols
    CHANGED_ALL = (1u << 6) - 1u, //
};

// Instructions run per tick of the 100 ms run timer at most.
constexpr int RUN_BATCH_INSTRUCTIONS = 5000;
constexpr int RUN_TIMER_MS = 100;
// The clipboard block holds at most this many bytes of lines.
constexpr int CLIPBOARD_TEXT_LIMIT = 249996;

// What the debugging tools show beside the window's own groups.
struct ToolTexts {
    std::string sinceStop;   // cycles between the last two stops
    std::string totalCycles; // cycles since the stopwatch was reset
    std::string stopReason;
    std::vector<std::string> history; // oldest first
    std::vector<std::string> breakpoints;
    std::vector<int> breakpointIds; // of the lines above
    std::vector<std::string> log;
    std::vector<std::string> profile; // the profile's text table, line by line
    std::vector<std::string> symbolFiles;
    std::string tracePath; // empty while no trace is written
    bool profiling = false;
    bool builtInSymbols = false; // the built-in monitor's are loaded
};

struct DebuggerTexts {
    ProcessorViews processor;
    std::string bank;
    std::vector<std::string> code;
    std::string breakAddress;
    MemoryViews memory;
    ToolTexts tools;
};

class DebuggerModel {
  public:
    // The window opens: pauses the machine (remembering the pause it found), runs the next
    // step mode with every break check clear, and builds every text.
    void open();
    // The window closes: the run ends and the pause the window found comes back. The system
    // clipboard is left alone.
    void close();
    bool isOpen() const { return opened; }

    const DebuggerTexts& texts() const { return shown; }
    // The groups rewritten since the last call.
    unsigned takeChanges();

    // Texts of the window.
    void refreshProcessorViews();
    void showCurrentBank();
    void listCodeFrom(int address);
    void refreshMemoryViews();

    // Commands of the register and memory groups, given the texts of their boxes.
    void applyRegisterEdits(const RegisterTexts& boxes);
    void restoreRegisters(); // drop the edits: re-show the registers
    void refreshMemoryPanel(const std::string& addressBox);
    void pokeMemory(const std::string& addressBox, const std::string& valueBox);
    // Chooses a file through the host and writes it at the load address, wrapping at $FFFF.
    // The memory panel is refreshed also when the choice is cancelled or the file unreadable.
    void loadBinaryFile(const std::string& loadAddressBox);

    // Execution control. The check boxes are fields that the window sets whenever one is
    // clicked, so a run sees a change at its next instruction.
    bool breakExec = false;
    bool breakRead = false;
    bool breakWrite = false;
    int runMode() const { return mode; }
    int stepOverTarget() const { return stepTarget; }
    bool isRunning() const { return running; }
    void startRun(int chosenMode, const std::string& breakAddressBox);
    void singleStep();
    // One tick of the run timer: up to RUN_BATCH_INSTRUCTIONS instructions, checking the
    // breaks after each one; a stop ends the run.
    void runBatch();
    void stopRun();
    void showBreakSettings();

    // The debugging tools (execution_state.h), each command followed by a refresh of what
    // it changed. A command that fails leaves its reason in lastError() (empty otherwise).
    ExecutionState& execution() const;
    void refreshTools(bool withProfile = true);
    void resetStopwatch();
    void loadSymbolFile(const std::string& path);
    void loadChosenSymbolFile(); // through the host's file chooser (FILE_SYMBOLS)
    void unloadSymbolFile(size_t index);
    void unloadAllSymbols();
    void setBuiltInSymbols(bool wanted);
    bool addBreakpoint(const BreakpointSettings& settings);
    bool replaceBreakpoint(int id, const BreakpointSettings& settings);
    void removeBreakpoint(int id);
    void setBreakpointEnabled(int id, bool enabled);
    void resetBreakpointHits();
    void startTrace(const std::string& path);
    void startChosenTrace(); // through the host's file chooser (FILE_TRACE)
    void stopTrace();
    void startProfile();
    void stopProfile();
    const std::string& lastError() const { return error; }

  private:
    void stopAt(int address);
    void symbolsChanged();
    int addressBox(const std::string& box) const;

    DebuggerTexts shown;
    unsigned changes = 0;
    bool opened = false;
    bool running = false;
    int mode = RUN_NEXT_STEP;
    int stepTarget = -1;
    int pauseBeforeDebugger = 0;
    std::string error;
};

// The text put on the clipboard for the chosen lines of a list: tabs become spaces, without
// the right column a line is cut at character 42 (53 for a line longer than 60: a dump
// line), each ends with CR LF, and lines stop before the text would pass
// CLIPBOARD_TEXT_LIMIT bytes.
std::string clipboardText(const std::vector<std::string>& lines, bool includeRightColumn);
