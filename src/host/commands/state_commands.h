// The menu commands that save the machine's state to a file and load it back.
#pragma once

// Asks for a file and saves the state there, saying where it went or that it failed.
void saveStateCommand();
// Asks for a state file and loads it; a file that is refused is said with its reason, and
// the machine goes on as it was.
void loadStateCommand();

// Quick save slots (frontend/quick_slots.h): F5 saves and F8 loads the chosen slot (1 at
// first, remembered beside the settings), saying in the status bar how it went.
void quickSaveCommand();
void quickLoadCommand();
// Shift+F1..F10 and the submenu: slot 1..10 for the keys from now on.
void chooseQuickSlot(int slot);
int quickSlot();
// Adds the quick-slot submenu after the quick-load item of `window`'s menu.
class MainWindow;
void installQuickSlotMenu(MainWindow* window);
// The submenu's texts in the current language; with applyMenuTexts.
void applyQuickSlotMenuTexts();
