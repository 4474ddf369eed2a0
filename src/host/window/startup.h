// Start-up and shut-down of the windowed program.
#pragma once

#include "host/base/window_options.h"

class MainWindow;

// Runs the start-up order: the window with its menu and status bar, the settings folder,
// the settings (the about dialog on a first start), the window's size, the display, the
// sound, the 1 ms tick, the cold start. The command line's options take over from the
// settings once they are read, and its programs are loaded after the cold start. Returns the
// main window, or nullptr when it was closed during start-up (its shut-down has then run).
MainWindow* startProgram(const WindowOptions& options = {});
// Closes the main window as its close box does, once the event loop gets to it: the
// settings and the tape are saved. For the termination signals.
void requestClose();
// The shut-down order when the main window closes: the settings file, the media (a failed
// tape write is said at once, naming the file), the display and the sound.
void shutDownProgram();
