// File slots: a chosen path split into a slot's directory and file name, and joined again.
#pragma once

#include <string>

// Stores machine.chosenPath into slot 0..6 (settings.h FileSlot); other numbers store nothing.
void splitChosenPath(int slot);
// Slot 0..6's directory and file name joined again; empty for other numbers.
std::string slotPath(int slot);
// Slot 0..6's directory and file name in machine.settings; nullptr for other numbers.
std::string* slotDir(int slot);
std::string* slotName(int slot);
