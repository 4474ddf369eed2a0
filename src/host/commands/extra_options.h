// Options of the windowed program beyond the binary settings file, which keeps its fixed
// layout: they live in their own small file, qorva-options.ini beside it, written only when
// one of them is changed: the crisp picture, whether the user chose the built-in monitor or
// font by cancelling its chooser, and the debugger's symbol files and breakpoints
// (debugger_options.h).
#pragma once

#include <QString>

// The options file in the settings folder.
QString extraOptionsPath();
// The options file may be read: a plain file of ours, small (not a FIFO, not a huge file).
bool extraOptionsReadable();
// Reads the options (missing file or keys: the defaults) and shows them in the menu; warp
// starts off. Called at start-up, once the menu has its texts.
void loadExtraOptions();

// Whole-number scaling of the picture instead of stretching it (off by default).
bool crispPicture();
// Sets it, saves the options file, updates the menu's mark and repaints.
void setCrispPicture(bool on);
// The picture keeps its proportions, centred on black (on by default); off, it is stretched
// to the window.
bool keepPictureShape();
void setKeepPictureShape(bool on);
// Saves machine.builtinRomChosen and builtinFontChosen when they differ from the file's.
void rememberBuiltinChoices();
