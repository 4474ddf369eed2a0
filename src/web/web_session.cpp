/*
 * Starts the machine for a web page, then gives the page its settings, picture and tape names.
 * startWebMachine fills the shared `machine` record, and the settings functions and framePixels
 * work on that same record, so it has to run first. A new frequency, colour or language passes
 * through the settings dialog's fields before it reaches the record, and each accepted change ends
 * with the settings file being written. webTapeName stands apart: it uses no machine state.
 */
#include "web/web_session.h"

#include "frontend/settings_dialog_logic.h"
#include "machine/audio_pump.h"
#include "machine/display.h"
#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/timing.h"
#include "rom/builtin_monitor.h"
#include "settings/config_file.h"

namespace {
bool noSettingsFile = false;
} // namespace

void startWebMachine(const HostHooks& hooks, int browserLanguage, WaveOutput* device,
                     const std::string& programDir) {
    closeWaveOutput();
    resetMachine();
    machine.host = hooks;
    machine.programDir = programDir;
    installBuiltinMonitor();

    // The settings file reader shows the about box when it finds no file of ours; here that
    // only means a first visit, which takes the browser's language.
    noSettingsFile = false;
    machine.host.showAboutDialog = [] { noSettingsFile = true; };
    loadSettings();
    machine.host.showAboutDialog = hooks.showAboutDialog;
    if (noSettingsFile) machine.settings.language = browserLanguage == 0 ? 0 : 1;
    // Runs after loadSettings so that any name it filled in is cleared too. The slot numbers from
    // SLOT_DISK0 to SLOT_FONT must stay consecutive.
    for (int slot = SLOT_DISK0; slot <= SLOT_FONT; ++slot)
        slotName(slot)->clear();

    openWaveOutput(device);
    coldStart();
    machine.host.applyMenuTexts();
}

int webSetting(int which) {
    const Settings& s = machine.settings;
    switch (which) {
    case WEB_FREQUENCY: return s.cpuFrequencyKHz;
    case WEB_COLOR: return s.displayColor;
    case WEB_LANGUAGE: return s.language;
    case WEB_TAPE_PROTECTED: return s.tapeWriteProtect;
    default: return -1;
    }
}

bool setWebSetting(int which, int value) {
    if (which == WEB_TAPE_PROTECTED) {
        machine.settings.tapeWriteProtect = value ? 1 : 0;
        refreshStatusBar();
    } else {
        // The fields start from the current settings and one is replaced, so the others are
        // applied as they were. An unknown number returns before anything is applied or written.
        SettingsDialogFields fields = openSettingsFields();
        switch (which) {
        case WEB_FREQUENCY: fields.frequency = std::to_string(value); break;
        case WEB_COLOR: fields.displayColor = value; break;
        case WEB_LANGUAGE: fields.language = value; break;
        default: return false;
        }
        applySettingsFields(fields);
        // A paused machine draws no rows: the new colour shows at once all the same.
        redrawAndPresent();
    }
    writeConfigFile();
    return true;
}

void framePixels(int channels, int lineRepeat, uint8_t* out) {
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x123456 goes
        // out as 12 34 56, then FF with four channels.
        const uint32_t* line = machine.frameBuffer + y * FRAME_WIDTH;
        for (int repeat = 0; repeat < lineRepeat; ++repeat)
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                *out++ = uint8_t(line[x] >> 16);
                *out++ = uint8_t(line[x] >> 8);
                *out++ = uint8_t(line[x]);
                if (channels == 4) *out++ = 0xFF;
            }
    }
}

std::string webTapeName(const std::string& browserName) {
    const size_t slash = browserName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? browserName : browserName.substr(slash + 1);
    // Without the cast, bytes from 0x80 up (UTF-8 letters) would be negative where char is signed,
    // compare below 0x20 and be erased.
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (name.empty() || name == "." || name == "..") return "tape.k7";
    return name;
}
