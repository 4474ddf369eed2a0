// Where the settings and the F12 screenshots live.
#pragma once

#include <string>

// The current folder when it holds a qorva.ini (a portable set-up); otherwise the per-user
// folder $XDG_CONFIG_HOME/qorva/ (~/.config/qorva/ when that is not set), created when
// missing. If the per-user folder cannot be made, the current folder is used. Always ends
// with the path separator.
std::string findProgramDir();
