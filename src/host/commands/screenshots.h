// Screenshots: F12 to the first free numbered name, the menu command through a save dialog.
#pragma once

#include <string>

// Leaves the quick-screenshot folder (chooser_folders.h) + "QORVA01" ... "QORVA99" + ext, the
// first name that is not an existing file, in machine.chosenPath and returns 0; returns 1 when
// all 99 are taken.
int findFreeScreenshotName(const std::string& ext);
// F12: pauses, writes the next numbered screenshot, says so in windowed mode, then lets the
// machine run again if it was running.
void quickScreenshot();
// Menu 9015: asks for the file, writes it and says so.
void menuScreenshot();
