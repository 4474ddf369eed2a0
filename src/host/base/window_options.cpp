#include "host/base/window_options.h"

#include <cstdio>
#include <filesystem>

#include "host/base/version_string.h"
#include "machine/file_slots.h"
#include "machine/machine_state.h"
#include "machine/settings.h"
#include "settings/current_texts.h"
#include "support/regular_file.h"

#ifndef QORVA_VERSION
#define QORVA_VERSION "0"
#endif

namespace {
// The toolkit's options, which it takes out of the command line itself.
const char* const TOOLKIT_OPTIONS_WITH_VALUE[] = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",  "-qmljsdebugger",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-display", "-geometry",
    "-style",           "-stylesheet",         "-session",       "-name",    "-title"};
const char* const TOOLKIT_FLAGS[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// The toolkit takes its options with one dash or two.
template <size_t N> bool listed(const char* const (&list)[N], const std::string& word) {
    const std::string single = word.rfind("--", 0) == 0 ? word.substr(1) : word;
    for (const char* entry : list)
        if (single == entry) return true;
    return false;
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

bool readable(const std::string& path) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return false;
    std::fclose(file);
    return true;
}

// What the settings file said for a slot or the language, and what the option put there.
struct Override {
    bool active = false;
    std::string fileDir, fileName, optionDir, optionName;
};
Override slotOverrides[SLOT_FONT + 1];
bool languageOverridden = false;
int fileLanguage = 0, optionLanguage = 0;

void noteOptionValue(int slot) {
    slotOverrides[slot].optionDir = *slotDir(slot);
    slotOverrides[slot].optionName = *slotName(slot);
}

void overrideSlot(int slot, const std::string& path) {
    Override& o = slotOverrides[slot];
    o.active = !path.empty();
    if (!o.active) return;
    o.fileDir = *slotDir(slot);
    o.fileName = *slotName(slot);
    machine.chosenPath = path;
    splitChosenPath(slot);
    noteOptionValue(slot);
}
} // namespace

bool parseWindowOptions(int argc, const char* const* argv, WindowOptions& options,
                        std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (option == "-h" || option == "--help") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--rom" || option == "--font" || option == "--tape") {
            if (!value(v)) return false;
            std::string& path = option == "--rom"    ? options.romPath
                                : option == "--font" ? options.fontPath
                                                     : options.tapePath;
            path = absolutePath(v);
        } else if (option == "--load") {
            if (!value(v)) return false;
            ProgramLoad load;
            if (!parseProgramLoad(v, load, error)) return false;
            load.path = absolutePath(load.path);
            options.loads.push_back(load);
        } else if (option == "--fullscreen") {
            options.fullScreen = true;
        } else if (option == "--no-autostart") {
            options.autostart = false;
        } else if (option == "--lang") {
            if (!value(v)) return false;
            if (v != "fr" && v != "en") {
                error = "--lang takes fr or en, not " + v;
                return false;
            }
            options.language = v == "fr" ? 0 : 1;
        } else if (listed(TOOLKIT_OPTIONS_WITH_VALUE, option)) {
            ++i;
        } else if (listed(TOOLKIT_FLAGS, option)) {
        } else if (option.size() > 1 && option[0] == '-') {
            error = "unknown option " + option + " (see --help)";
            return false;
        } else if (options.openPath.empty() && !option.empty()) {
            // FILE@ADDR keeps its address after the absolute path.
            const size_t at = option.rfind('@');
            const bool addressed =
                at != std::string::npos && at > 0 && option.find('/', at) == std::string::npos;
            options.openPath = addressed ? absolutePath(option.substr(0, at)) + option.substr(at)
                                         : absolutePath(option);
        } else {
            options.ignored.push_back(option);
        }
    }
    return true;
}

bool readWindowOptionFiles(WindowOptions& options, std::string& error) {
    const std::pair<const std::string*, const char*> files[] = {
        {&options.romPath, "the ROM image"},
        {&options.fontPath, "the font image"},
        {&options.tapePath, "the tape"}};
    for (const auto& [path, what] : files)
        if (!path->empty() && !readable(*path)) {
            error = std::string("cannot read ") + what + " " + *path;
            return false;
        }
    // The reasons are said on the terminal, in English unless French was asked for.
    speakProgramWordsInTheCurrentLanguage();
    const int language = machine.settings.language;
    machine.settings.language = options.language == 0 ? 0 : 1;
    bool read = true;
    options.loaded.clear();
    for (const ProgramLoad& load : options.loads)
        read = read && readProgramLoad(load, options.loaded, error);
    if (read && !options.openPath.empty())
        read = planOpenFile(options.openPath, options.openPlan, error);
    machine.settings.language = language;
    return read;
}

std::string windowUsage(const std::string& dataDir) {
    return "usage: qorva [options] [FILE]\n"
           "Emulates the Goupil G3 in its 6809 mode, in a window. The options hold for this\n"
           "run only: the settings file keeps its own values unless you change them in the\n"
           "program.\n"
           "  --rom FILE         the monitor ROM image\n"
           "  --font FILE        the font image (character generator, 4096 bytes)\n"
           "  --tape FILE        the K7 tape image, or a .txt text file that becomes one\n"
           "  --load FILE@ADDR   after the first cold start, put FILE into bank 0 RAM at hex\n"
           "                     ADDR (within $0000-$3FFF or $8000-$DFFF)\n"
           "  --load FILE        the same for S-records (.s19 .srec .mot), Intel HEX (.hex)\n"
           "                     and the first binary file of a K7 tape (.k7), at their own\n"
           "                     addresses\n"
           "  FILE               open FILE and start it: a .k7 tape holding a program is\n"
           "                     loaded with the monitor's L and run with G, S-records and\n"
           "                     Intel HEX with a start address run from it, FILE@ADDR puts a\n"
           "                     binary at hex ADDR and runs it there, a .txt text becomes\n"
           "                     a tape; only the built-in monitor is typed at\n"
           "  --no-autostart     open FILE without starting it\n"
           "  --fullscreen       start in full screen (Page Down returns to the window)\n"
           "  --lang fr|en       the language of the menus and messages\n"
           "  -h, --help         this text\n"
           "  --version          the version\n"
           "The settings are in qorva.ini in the current folder when it holds one, otherwise\n"
           "in $XDG_CONFIG_HOME/qorva/ (~/.config/qorva/). The built-in monitor and font are\n"
           "in " +
           dataDir +
           "/.\n"
           "Exit status: 0 done, 1 bad option or file, 2 no window system.\n";
}

std::string windowVersion() {
    char date[11];
    formatVersionString(__DATE__, date);
    return std::string("qorva " QORVA_VERSION " (build ") + date + ")";
}

void applyWindowOptions(const WindowOptions& options) {
    overrideSlot(SLOT_ROM, options.romPath);
    overrideSlot(SLOT_FONT, options.fontPath);
    overrideSlot(SLOT_TAPE, options.tapePath);
    languageOverridden = options.language >= 0;
    if (languageOverridden) {
        fileLanguage = machine.settings.language;
        optionLanguage = options.language;
        machine.settings.language = options.language;
    }
}

void noteMediaAsLoaded() {
    for (int slot = SLOT_TAPE; slot <= SLOT_FONT; ++slot)
        if (slotOverrides[slot].active) noteOptionValue(slot);
}

void restoreSettingsFileValues() {
    for (int slot = SLOT_TAPE; slot <= SLOT_FONT; ++slot) {
        Override& o = slotOverrides[slot];
        if (o.active && *slotDir(slot) == o.optionDir && *slotName(slot) == o.optionName) {
            *slotDir(slot) = o.fileDir;
            *slotName(slot) = o.fileName;
        }
        o.active = false;
    }
    if (languageOverridden && machine.settings.language == optionLanguage)
        machine.settings.language = fileLanguage;
    languageOverridden = false;
}
