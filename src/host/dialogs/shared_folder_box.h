// One program per settings folder: a second one on the same folder is told, and runs without
// writing there (settings, recent files, options, tapes), takes another folder, or ends.
#pragma once

// Takes the lock on machine.programDir, asking the user when another running program holds
// it; `language` is the command line's (-1: the locale's), as no settings are read yet. May
// change programDir to a folder the user chose, or set machine.settingsReadOnly. False when
// the user chose to quit. A folder whose lock cannot be made (read-only) is used as it is.
bool claimSettingsFolder(int language);
// Gives the lock up, at the end of the program.
void releaseSettingsFolder();
