// The cold start as the window runs it, and the file chooser the core asks through.
#pragma once

// The cold start, asking for the font at most once: when the user cancels the font
// chooser, the second font load of the same cold start keeps the built-in font.
void hostColdStart();
// The core's file chooser hook: chooseFile, except that a font choice cancelled during the
// running cold start is not asked again.
int chooseFileForCore(int kind);
