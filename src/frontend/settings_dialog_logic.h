// What the settings dialog does, apart from drawing it: the values its controls hold while
// it is open, its buttons' effect on them, and OK / Apply, which store them into the
// Settings record and tell the window (menu texts, palette, size, status bar) in that order.
// The ROM and font buttons act at once. The Qt dialog only binds its controls to this.
#pragma once

#include <string>

struct SettingsDialogFields {
    int language = 0;                 // the checked language button: 0 French, 1 English
    std::string frequency;            // the kHz edit, as typed
    bool stopOnInvalidOpcode = false; // the invalid-code check box
    int displayColor = 0;             // the checked colour button 0..2; -1 when none is
    std::string widthPercent;         // the two size edits, as typed
    std::string heightPercent;
    std::string romName;  // the ROM list box's one line; empty: no line
    std::string fontName; // the font list box's one line
    int volumeCopy = 2;   // soundVolume, carried through the dialog with no control
    // Set by a ROM or font button when the file it loaded is not of the image's size: what to
    // tell the user (the dialog shows it and clears it).
    std::string imageWarning;
};

// A ROM or font list box's line: the name, or "(built-in)" in the current language when
// there is none (the built-in image is then in use).
std::string imageLineText(const std::string& name);
// The warning for an image file of the wrong size (ROM 16,384 bytes, font 4,096), naming the
// size expected; empty when the size is right or the file cannot be read.
std::string imageSizeWarning(const std::string& path, long long expected);

enum class FrequencyButton { Halve, Minus, Standard, Plus, Double }; // "<<" "<" "100%" ">" ">>"

constexpr int FREQUENCY_MIN_KHZ = 100;
constexpr int FREQUENCY_MAX_KHZ = 9999;
constexpr int FREQUENCY_STANDARD_KHZ = 2000;
// The numbers an edit can give; longer digit runs read as this, so arithmetic never overflows.
constexpr int EDIT_NUMBER_MAX = 999999;

// An edit's text as an unsigned decimal number: blanks around it allowed, anything else
// that is not a number reads as 0, a number above EDIT_NUMBER_MAX as EDIT_NUMBER_MAX.
int readEditNumber(const std::string& text);

// The controls as the dialog opens: the window's current size measured first, then the
// Settings record.
SettingsDialogFields openSettingsFields();
// Defaults into the controls and the volume copy; the ROM and font lines stay.
void restoreDefaultFields(SettingsDialogFields& fields);
void pressFrequencyButton(SettingsDialogFields& fields, FrequencyButton button);
// One of the size buttons: the percentage into both size edits.
void pressSizeButton(SettingsDialogFields& fields, int percent);
// OK and Apply: frequency (kept in 100..9999), language then the menu texts, colour then the
// palette, size then the window, the invalid-code policy, the volume, the status bar.
// The frequency edit is left showing the value taken, so Apply never shows one out of range.
void applySettingsFields(SettingsDialogFields& fields);

// The ROM and font buttons, acting at once; each updates its list box line. An empty ROM
// name leaves the built-in monitor in the machine, as at start-up, and both ROM buttons
// reset the processor.
void loadRomFromDialog(SettingsDialogFields& fields);
void unloadRomFromDialog(SettingsDialogFields& fields);
void loadFontFromDialog(SettingsDialogFields& fields);
void unloadFontFromDialog(SettingsDialogFields& fields);
