// The debugging tools as the debugger window drives them: symbols, the breakpoint list, the
// stopwatch, the trace and the profile, over the one execution state.
#include "debugger/debugger_model.h"
#include "debugger/execution_state.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {

// The profile's text table, a line each.
std::vector<std::string> linesOf(const std::string& text) {
    // Empty lines in the middle are kept, but a final newline adds none: "a\n\nb\n" gives "a", ""
    // and "b", and an empty text gives no lines.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then lands past it and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The profile table shows this many addresses at most: the busiest.
constexpr size_t PROFILE_LINES = 2000;

} // namespace

// Rewrites shown.tools in place. With withProfile false the profile lines keep their last text,
// which spares building and splitting the whole table.
void DebuggerModel::refreshTools(bool withProfile) {
    ExecutionState& e = execution();
    ToolTexts& t = shown.tools;
    t.sinceStop = std::to_string(e.cyclesSinceStop());
    t.totalCycles = std::to_string(e.totalCycles());
    t.stopReason = e.stopText();
    // The lists are filled with push_back, so without clearing them each refresh would add another
    // copy.
    t.history.clear();
    for (const HistoryLine& line : e.history())
        t.history.push_back(line.text);
    t.breakpoints.clear();
    // Cleared and filled together with breakpoints: the same index must mean the same breakpoint
    // in both, or a chosen line would lead to the wrong id.
    t.breakpointIds.clear();
    for (const Breakpoint& b : e.breakpoints().entries()) {
        t.breakpoints.push_back(describeBreakpoint(b));
        t.breakpointIds.push_back(b.id);
    }
    t.log = e.logLines();
    t.symbolFiles.clear();
    for (const SymbolFile& f : e.symbols().files())
        t.symbolFiles.push_back(
            (f.builtIn ? std::string(textOf(TEXT_TOOLS_BUILT_IN_NAME)) : f.path) + " (" +
            std::to_string(f.symbols.size()) + ")");
    t.builtInSymbols = e.symbols().hasBuiltIn();
    t.tracePath = e.trace().isOpen() ? e.trace().path() : std::string();
    t.profiling = e.profile().isRunning();
    if (withProfile) {
        // The table is built with the symbols, so a change of symbols has to pass here with
        // withProfile set, as symbolsChanged() does.
        t.profile = linesOf(e.profile().text(e.symbols()));
        // The cut keeps the front of the table, so it relies on text() listing the busiest
        // addresses first. A shorter table is left alone, since resize() would add empty lines to
        // it.
        if (t.profile.size() > PROFILE_LINES) t.profile.resize(PROFILE_LINES);
    }
    changes |= CHANGED_TOOLS;
}

void DebuggerModel::symbolsChanged() {
    // Names appear in the code list, the memory panel and the profile, so all are rebuilt. The
    // code list returns to PC even if it was showing the address of a stop.
    listCodeFrom(machine.cpu.PC);
    refreshMemoryViews();
    refreshTools();
}

void DebuggerModel::resetStopwatch() {
    execution().resetStopwatch();
    refreshTools(false);
}

void DebuggerModel::loadSymbolFile(const std::string& path) {
    // Emptied before the call, so that a reason left by an earlier command cannot pass for this
    // one's.
    error.clear();
    execution().loadSymbolFile(path, error);
    // Runs after a failed load too; the failure shows in lastError().
    symbolsChanged();
}

void DebuggerModel::loadChosenSymbolFile() {
    error.clear();
    machine.chosenPath.clear();
    // Without a choice the command ends here, with the texts untouched and lastError() empty.
    if (machine.host.chooseFile(FILE_SYMBOLS) != 0) return;
    // Passed by reference, so chosenPath must not change until the load is over.
    loadSymbolFile(machine.chosenPath);
}

void DebuggerModel::unloadSymbolFile(size_t index) {
    error.clear();
    execution().unloadSymbolFile(index);
    symbolsChanged();
}

void DebuggerModel::unloadAllSymbols() {
    error.clear();
    execution().unloadAllSymbols();
    symbolsChanged();
}

void DebuggerModel::setBuiltInSymbols(bool wanted) {
    error.clear();
    execution().setBuiltInSymbolsWanted(wanted);
    symbolsChanged();
}

bool DebuggerModel::addBreakpoint(const BreakpointSettings& settings) {
    error.clear();
    // The result is held across the refresh, which happens whether or not the breakpoint was
    // accepted.
    const bool added = execution().addBreakpoint(settings, error);
    refreshTools(false);
    return added;
}

bool DebuggerModel::replaceBreakpoint(int id, const BreakpointSettings& settings) {
    error.clear();
    // The id is the breakpoint's own number, as listed in breakpointIds, not its place in the
    // list.
    const bool replaced = execution().replaceBreakpoint(id, settings, error);
    refreshTools(false);
    return replaced;
}

void DebuggerModel::removeBreakpoint(int id) {
    error.clear();
    execution().removeBreakpoint(id);
    refreshTools(false);
}

void DebuggerModel::setBreakpointEnabled(int id, bool enabled) {
    error.clear();
    execution().setBreakpointEnabled(id, enabled);
    refreshTools(false);
}

void DebuggerModel::resetBreakpointHits() {
    execution().resetBreakpointHits();
    refreshTools(false);
}

void DebuggerModel::startTrace(const std::string& path) {
    error.clear();
    execution().startTrace(path, error);
    refreshTools(false);
}

void DebuggerModel::startChosenTrace() {
    error.clear();
    machine.chosenPath.clear();
    if (machine.host.chooseFile(FILE_TRACE) != 0) return;
    startTrace(machine.chosenPath);
}

void DebuggerModel::stopTrace() {
    error.clear();
    // Ending a trace can report a reason, just as starting one can.
    execution().stopTrace(error);
    refreshTools(false);
}

void DebuggerModel::startProfile() {
    execution().startProfile();
    // Refreshes the profile table as well, unlike the trace commands, since the profile is what
    // changes here.
    refreshTools();
}

void DebuggerModel::stopProfile() {
    execution().stopProfile();
    refreshTools();
}
