// The cold start as the window runs it, and the file chooser the core asks through.
#pragma once

// The cold start; a ROM or font chooser cancelled during it chooses the built-in image, which
// is remembered (the core asks no more while no file is named).
void hostColdStart();
// The core's file chooser hook.
int chooseFileForCore(int kind);
