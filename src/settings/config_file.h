// The Settings record's defaults and its binary file "qorva.ini" in programDir: a 32-byte
// header of numbers and flags (format version 4), then the seven slot paths, each ended by
// a zero byte. Every numeric field is checked on its own when read, and a path that does not
// end with its zero byte (cut at 260 characters or by the end of the file) names no file; the
// file is replaced whole when written, or left as it was when writing fails.
#pragma once

// Defaults, empty file names, ROM writes off, then the file.
void loadSettings();
// Takes the file's values over the current ones; shows the about dialog when the file is
// missing, shorter than its header or of another format.
void readConfigFile();
// Saves the record, with the window size measured now; false when the file could not be
// written (nothing is written then, and the old file stays). While another program holds
// the settings folder (machine.settingsReadOnly) nothing is written and that is no failure.
bool writeConfigFile();
// The window percentages from the main window's outer size; unchanged when there is no
// window.
void measureWindowPercent();
