// The command line of the windowed program. Everything it names is for this run only: the
// settings file keeps its own values unless the user changes them in the program. With no
// options the program starts exactly as it does from its launcher.
#pragma once

#include <string>
#include <vector>

#include "frontend/machine_options.h"
#include "frontend/open_file.h"
#include "machine/program_load.h"
#include "support/option_table.h"

// The machine's options hold absolute paths; a path or language not given is the settings
// file's.
struct WindowOptions : MachineOptions {
    std::vector<LoadedBytes> loaded; // the loads read, placed after the first cold start
    bool fullScreen = false;
    bool help = false, version = false;
    // The file to open and start (FILE or FILE@ADDR, the first word that is no option), made
    // absolute; empty for none. Its plan is made when the files are checked.
    std::string openPath;
    OpenPlan openPlan;
    bool noAutostart = false; // the file is only inserted or loaded
    // Further words that are no option: they have no effect (a warning says so).
    std::vector<std::string> ignored;
};

// Reads argv[1] on. The toolkit's own options (-platform NAME, -style NAME, -reverse, ...)
// are left for it. False with a message for an unknown option or a missing or malformed
// value; relative paths are made absolute from the current folder.
bool parseWindowOptions(int argc, const char* const* argv, WindowOptions& options,
                        std::string& error);
// Checks, before any window opens, that the ROM image, the font and the tape can be read,
// reads the --load files into `options.loaded` and plans the file to open. False with a
// message naming the file.
bool readWindowOptionFiles(WindowOptions& options, std::string& error);
// The options, writing into `options` (the toolkit's are not in it).
OptionTable windowOptionTable(WindowOptions& options);
// The text of --help; `dataDir` is where the shipped monitor and font are.
std::string windowUsage(const std::string& dataDir);
// "qorva 0.1 (build 2026.12.22)".
std::string windowVersion();

// After the settings are read: the options take their slots and the language for this run.
void applyWindowOptions(const WindowOptions& options);
// After the first cold start: the media as it left them count as the options' own (a text
// tape's slot names the .k7 it became; a file that could not be loaded names none).
void noteMediaAsLoaded();
// Before the settings are written: a slot or the language still as an option set it gets the
// settings file's value back, so only what the user changed in the program is saved.
void restoreSettingsFileValues();
