// The debugger's part of the window's options file (qorva-options.ini, beside the settings):
// the symbol files loaded, whether the built-in monitor's names are wanted, and the
// breakpoint list. Read at start-up, written whenever the user changes one of them.
#pragma once

// Loads what the file remembers into the debugger's execution state; a remembered symbol
// file that can no longer be read, or an entry that no longer reads, is left out.
void loadDebuggerOptions();
void saveDebuggerOptions();
