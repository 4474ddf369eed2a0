// Where the files QORVA ships are: the built-in monitor's image (with its listing and
// symbols) and the built-in font. No Qt, so the command line can say it before any window.
#pragma once

#include <string>

// The folder of the running program, from the system's own record of it; empty when that
// cannot be read.
std::string executableDir();
// For a program in `programFolder`: that folder itself when it holds qorva-monitor.rom (the
// build folder), else the installed data folder found from it (bin/../share/qorva under any
// prefix). When neither holds the image, `programFolder`. No separator at the end.
std::string findDataDir(const std::string& programFolder);
// findDataDir(executableDir()).
std::string shippedDataDir();
