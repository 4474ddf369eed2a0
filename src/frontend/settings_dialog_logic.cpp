/*
 * Carries values between the settings dialog's controls and the machine's Settings record.
 * openSettingsFields copies the record into a SettingsDialogFields, the button functions change
 * that copy, and applySettingsFields writes it back and has the window, palette and status bar
 * follow. The edits stay as text until a number is needed, when readEditNumber interprets them.
 * The ROM and font functions bypass this cycle: they change the machine directly and then refresh
 * the copy's names.
 */
#include "frontend/settings_dialog_logic.h"

#include <algorithm>
#include <cstring>

#include "machine/cpu.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/image_loading.h"
#include "machine/machine_state.h"
#include "settings/config_file.h"
#include "settings/current_texts.h"
#include "settings/locale_language.h"
#include "support/regular_file.h"
#include "texts/text_ids.h"

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// With no ROM named the machine runs the built-in monitor, whatever ran before.
void fallBackToBuiltinRom() {
    // Does nothing while a ROM is named, so callers can run it after any load attempt.
    if (machine.settings.romImageName.empty() && machine.builtinRom)
        std::memcpy(machine.romImage, machine.builtinRom, sizeof machine.romImage);
}
} // namespace

int readEditNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // An empty or blank edit is 0. " 2000 " gives 2000, while "-5", "12a" and "1 2" give 0 because
    // one character that is no digit spoils the whole number.
    if (begin == end) return 0;
    long long value = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return 0;
        // Limiting at every digit, not at the end, keeps the product below 10,000,000 however long
        // the text is.
        value = std::min<long long>(value * 10 + (c - '0'), EDIT_NUMBER_MAX);
    }
    return int(value);
}

std::string imageLineText(const std::string& name) {
    return name.empty() ? std::string(textOf(TEXT_BUILTIN_IMAGE)) : name;
}

std::string imageSizeWarning(const std::string& path, long long expected) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    // An unreadable file gives no warning, as this function judges only the size.
    if (!file) return {};
    std::fclose(file);
    if (size == expected) return {};
    const int text = size < expected ? TEXT_IMAGE_TOO_SHORT : TEXT_IMAGE_TOO_LONG;
    char line[1024];
    // Both texts receive the same arguments in the same order: path, actual size, expected size
    // twice. Their placeholders must match in every language. A line over 1023 characters is cut.
    std::snprintf(line, sizeof line, textOf(text), path.c_str(), size, expected, expected);
    return line;
}

SettingsDialogFields openSettingsFields() {
    // Must run before the percentages are copied below, or the edits would show the size from
    // before the user last resized the window.
    measureWindowPercent();
    const Settings& s = machine.settings;
    SettingsDialogFields f;
    f.language = s.language == 1 ? 1 : 0;
    // A value outside 0..2 checks no button; applySettingsFields then leaves the stored value
    // alone.
    f.displayColor = s.displayColor >= 0 && s.displayColor <= 2 ? s.displayColor : -1;
    f.stopOnInvalidOpcode = s.stopOnInvalidOpcode != 0;
    f.frequency = std::to_string(s.cpuFrequencyKHz);
    f.widthPercent = std::to_string(s.windowWidthPercent);
    f.heightPercent = std::to_string(s.windowHeightPercent);
    f.romName = s.romImageName;
    f.fontName = s.fontImageName;
    f.volumeCopy = s.soundVolume;
    return f;
}

// Changes only the dialog's copy; the machine keeps its settings until applySettingsFields runs.
void restoreDefaultFields(SettingsDialogFields& f) {
    const Settings defaults;
    // The language a first start takes: the locale's.
    f.language = languageFromLocale();
    f.stopOnInvalidOpcode = defaults.stopOnInvalidOpcode != 0;
    f.frequency = std::to_string(defaults.cpuFrequencyKHz);
    f.displayColor = defaults.displayColor;
    f.widthPercent = std::to_string(defaults.windowWidthPercent);
    f.heightPercent = std::to_string(defaults.windowHeightPercent);
    f.volumeCopy = defaults.soundVolume;
}

// The edit is read afresh, so a typed value counts. Halve turns 150 into 75, raised to 100; Double
// turns 6000 into 12000, cut to 9999. Plus on 50 gives 51, still under the minimum, which
// applySettingsFields corrects.
void pressFrequencyButton(SettingsDialogFields& f, FrequencyButton button) {
    const int value = readEditNumber(f.frequency);
    int result = value;
    // Each button clamps only on the side it moves towards.
    switch (button) {
    case FrequencyButton::Halve: result = std::max(value / 2, FREQUENCY_MIN_KHZ); break;
    case FrequencyButton::Minus: result = std::max(value - 1, FREQUENCY_MIN_KHZ); break;
    case FrequencyButton::Standard: result = FREQUENCY_STANDARD_KHZ; break;
    case FrequencyButton::Plus: result = std::min(value + 1, FREQUENCY_MAX_KHZ); break;
    case FrequencyButton::Double: result = std::min(value * 2, FREQUENCY_MAX_KHZ); break;
    }
    f.frequency = std::to_string(result);
}

void pressSizeButton(SettingsDialogFields& f, int percent) {
    f.widthPercent = f.heightPercent = std::to_string(percent);
}

void applySettingsFields(SettingsDialogFields& f) {
    Settings& s = machine.settings;
    // The clamp also covers text that is no number: it reads as 0 and is stored as 100.
    s.cpuFrequencyKHz =
        std::clamp(readEditNumber(f.frequency), FREQUENCY_MIN_KHZ, FREQUENCY_MAX_KHZ);
    f.frequency = std::to_string(s.cpuFrequencyKHz);

    // The language is stored before the menus are rebuilt, so that they take their texts in the
    // new one; the palette and the window size below likewise follow their stored values.
    s.language = f.language == 1 ? 1 : 0;
    machine.host.applyMenuTexts();

    // No colour button checked (a value from the file above 2) keeps the value.
    if (f.displayColor >= 0 && f.displayColor <= 2) s.displayColor = f.displayColor;
    setPalette();

    s.windowWidthPercent = readEditNumber(f.widthPercent);
    s.windowHeightPercent = readEditNumber(f.heightPercent);
    machine.host.applyZoomToWindow();

    s.stopOnInvalidOpcode = f.stopOnInvalidOpcode ? 1 : 0;
    s.soundVolume = f.volumeCopy;
    refreshStatusBar();
}

void loadRomFromDialog(SettingsDialogFields& f) {
    loadRomImage(true);
    // Comes after the load attempt, because only then is it known whether a ROM is named.
    fallBackToBuiltinRom();
    f.romName = machine.settings.romImageName;
    // slotPath is asked after the load, so the size checked is that of the file now in the slot.
    if (!f.romName.empty()) f.imageWarning = imageSizeWarning(slotPath(SLOT_ROM), 16384);
    // The reset comes last, so the processor starts on the ROM image that was finally settled.
    cpuReset();
}

void unloadRomFromDialog(SettingsDialogFields& f) {
    machine.settings.romImageName.clear();
    machine.builtinRomChosen = false; // the chooser opens, as for a slot never filled
    f.romName.clear();
    // The built-in monitor first, so that a cancelled or unreadable choice boots it.
    fallBackToBuiltinRom();
    // This may name a new ROM, so the dialog's line is read back from the settings afterwards.
    loadRomImage(false);
    f.romName = machine.settings.romImageName;
    cpuReset();
}

// Unlike the ROM functions, the font ones do not reset the processor: a running program goes on.
void loadFontFromDialog(SettingsDialogFields& f) {
    loadFontImage(true);
    f.fontName = machine.settings.fontImageName;
    if (!f.fontName.empty()) f.imageWarning = imageSizeWarning(slotPath(SLOT_FONT), 4096);
}

void unloadFontFromDialog(SettingsDialogFields& f) {
    machine.settings.fontImageName.clear();
    // Cleared before the load below, as builtinRomChosen is for the ROM.
    machine.builtinFontChosen = false;
    f.fontName.clear();
    loadFontImage(false);
    f.fontName = machine.settings.fontImageName;
}
