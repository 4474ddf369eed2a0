// The one writer of machine.host: the window's hooks for the core.
#pragma once

// The running window's hooks: presenting, the status bar, queued notices, the pause mark,
// the file chooser, the about dialog and the window's size.
void installWindowHost();
// While the settings are read at start-up, a missing or rejected settings file greets the
// user in the locale's language (the language is taken from it before the about dialog), or
// in `language` when it is 0 or 1.
void beginStartUp(int language = -1);
void endStartUp();
// During shut-down a notice can no longer wait for the event loop: it is shown at once,
// before the window goes.
void installShutDownHost();
// Back to the quiet hooks once the window is gone.
void removeWindowHost();
