/*
 * Saves and reloads the debugger's symbol files, the switch for built-in names and the
 * breakpoints, through QSettings. Loading adds to the shared ExecutionState, and saving rebuilds
 * all three values from it. A save made before the load would therefore replace the remembered
 * lists with whatever the state holds.
 */
#include "host/commands/debugger_options.h"

#include <QFile>
#include <QSettings>

#include "machine/machine_state.h"
#include <QStringList>

#include "debugger/breakpoints.h"
#include "debugger/execution_state.h"
#include "host/commands/extra_options.h"

namespace {
constexpr const char* SYMBOL_FILES_KEY = "debugger/symbolFiles";
constexpr const char* BUILT_IN_KEY = "debugger/builtInSymbols";
constexpr const char* BREAKPOINTS_KEY = "debugger/breakpoints";

std::string local(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
} // namespace

void loadDebuggerOptions() {
    if (!extraOptionsReadable()) return;
    const QSettings options(extraOptionsPath(), QSettings::IniFormat);
    ExecutionState& e = executionState();
    e.setBuiltInSymbolsWanted(options.value(BUILT_IN_KEY, true).toBool());
    // Filled by failures but not shown: an entry that fails is passed over and the rest still
    // load.
    std::string error;
    for (const QString& path : options.value(SYMBOL_FILES_KEY).toStringList())
        e.loadSymbolFile(local(path), error);
    for (const QString& line : options.value(BREAKPOINTS_KEY).toStringList()) {
        BreakpointSettings settings;
        if (parseBreakpointLine(line.toLatin1().toStdString(), settings, error))
            e.addBreakpoint(settings, error);
    }
}

void saveDebuggerOptions() {
    const ExecutionState& e = executionState();
    QStringList files, lines;
    // The built-in file is remembered by its own switch, so its path stays out of the user's list.
    for (const SymbolFile& file : e.symbols().files())
        if (!file.builtIn) files << QFile::decodeName(file.path.c_str());
    for (const Breakpoint& b : e.breakpoints().entries())
        lines << QString::fromLatin1(breakpointLine(b.settings).c_str());
    // QSettings writes through a temporary file and renames it, so the file is never half
    // written.
    if (machine.settingsReadOnly) return; // another program holds the folder
    // The display options live in the same file; QSettings keeps the keys that are not set here.
    QSettings options(extraOptionsPath(), QSettings::IniFormat);
    options.setValue(SYMBOL_FILES_KEY, files);
    options.setValue(BUILT_IN_KEY, e.builtInSymbolsWanted());
    options.setValue(BREAKPOINTS_KEY, lines);
    options.sync();
}
