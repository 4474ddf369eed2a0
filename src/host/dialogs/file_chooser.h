// The file chooser: one dialog for the kinds of file the program asks for.
#pragma once

#include <QString>

// Shows the chooser for `kind` (FileKind: screenshot, ROM image, font image). Returns 0
// with the picked file's full path in machine.chosenPath, or -1 when cancelled.
// Screenshot: a save dialog in programDir proposing "OQRVA.bmp", which asks before
// replacing a file. ROM and font: an open dialog for an existing file, in the folder where
// the built-in monitor and font are installed.
int chooseFile(int kind);
// The same with a title of the caller's (the debugger's binary file load, for example).
int chooseFileTitled(int kind, const QString& title);
// The folder holding qorva-monitor.rom and qorva-font.fnt: beside the program in the build
// folder, or the share/qorva folder of wherever it is installed.
QString installedDataDir();
