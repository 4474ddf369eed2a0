// Quick save slots: ten machine states kept beside the settings (qorva-slot1.qst to
// qorva-slot10.qst in the settings folder), saved and loaded with one key and no box; what
// happened is said in the status bar.
#pragma once

#include <string>

constexpr int QUICK_SLOT_COUNT = 10;

// The file of slot 1..10.
std::string quickSlotPath(int slot);
// Saves the running machine into `slot`. The status-bar text that says how it went.
std::string quickSave(int slot);
// Loads `slot`: an empty slot says so, a state that is refused gives its reason and leaves the
// machine as it was. The status-bar text.
std::string quickLoad(int slot);
// The status-bar text for choosing `slot`.
std::string quickSlotChosenText(int slot);
