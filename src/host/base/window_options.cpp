/*
 * Carries the command line through a run in stages that share the caller's WindowOptions. Parsing
 * fills it and makes the paths absolute; the file check then loads the symbols, resolves load
 * addresses against them and reads the programs. applyWindowOptions puts the chosen media and
 * language over the settings and keeps the replaced values in statics here. noteMediaAsLoaded
 * updates what counts as an option's value, and restoreSettingsFileValues undoes what still
 * matches it, so the order must be apply, note, restore.
 */
#include "host/base/window_options.h"

#include <cstdio>
#include <filesystem>

#include "debugger/debug_expression.h"
#include "debugger/execution_state.h"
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
    // A leading -- loses one dash to match the lists: --style is looked up as -style, while -style
    // is taken as it is.
    const std::string single = word.rfind("--", 0) == 0 ? word.substr(1) : word;
    for (const char* entry : list)
        if (single == entry) return true;
    return false;
}

// Works on the text of the path, so the file need not exist: run/../a.k7 in /tmp gives /tmp/a.k7.
// If the absolute path cannot be made, the path comes back unchanged.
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
    // An empty path leaves the slot alone and makes the restore skip it.
    o.active = !path.empty();
    if (!o.active) return;
    // The old values must be copied before splitChosenPath replaces them from machine.chosenPath;
    // noteOptionValue runs after it to record what the slot then holds.
    o.fileDir = *slotDir(slot);
    o.fileName = *slotName(slot);
    machine.chosenPath = path;
    splitChosenPath(slot);
    noteOptionValue(slot);
}
} // namespace

OptionTable windowOptionTable(WindowOptions& options) {
    OptionTable table = {
        sharedOption("--rom"),
        sharedOption("--font"),
        sharedOption("--tape"),
        sharedOption("--load"),
        flagOption({"--no-autostart"}, {"open FILE without starting it"}, options.noAutostart),
        flagOption({"--fullscreen"},
                   {"start in full screen (Page Down or Alt+Enter returns to the window)"},
                   options.fullScreen),
        sharedOption("--lang"),
        sharedOption("--gdb"),
        sharedOption("--symbols"),
        helpOption(options.help),
        versionOption(options.version),
    };
    placeSharedOptions(table, machineOptionTable(options));
    return table;
}

bool parseWindowOptions(int argc, const char* const* argv, WindowOptions& options,
                        std::string& error) {
    OptionRules rules;
    rules.emptyValueIsMissing = true;
    // The result is how many words belong to the toolkit: 2 for -style and its value, 1 for
    // -reverse, 0 for a word that is not the toolkit's.
    rules.foreign = [](const std::string& word) {
        return listed(TOOLKIT_OPTIONS_WITH_VALUE, word) ? 2 : listed(TOOLKIT_FLAGS, word) ? 1 : 0;
    };
    // The first word that is no option is the file to open; any other has no effect.
    rules.operand = [&options](const std::string& word, std::string&) {
        if (!options.openPath.empty() || word.empty() || word == "-") {
            options.ignored.push_back(word);
            return true;
        }
        // FILE@ADDR keeps its address after the absolute path.
        const size_t at = word.rfind('@');
        // The @ must follow at least one character and have no slash after it: prog.bin@2000 is
        // split, while @2000 and dir@1/prog.bin are plain paths.
        const bool addressed =
            at != std::string::npos && at > 0 && word.find('/', at) == std::string::npos;
        options.openPath =
            addressed ? absolutePath(word.substr(0, at)) + word.substr(at) : absolutePath(word);
        return true;
    };
    if (!parseOptions(argc, argv, windowOptionTable(options), rules, error)) return false;
    // An empty path means not given and must stay empty, or overrideSlot would take it for a
    // chosen file.
    for (std::string* path : {&options.romPath, &options.fontPath, &options.tapePath})
        if (!path->empty()) *path = absolutePath(*path);
    for (ProgramLoad& load : options.loads)
        load.path = absolutePath(load.path);
    for (std::string& path : options.symbolFiles)
        path = absolutePath(path);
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
    // The symbols first: a --load address may be one of their names.
    for (const std::string& path : options.symbolFiles)
        if (!executionState().loadSymbolFile(path, error)) {
            error = "--symbols " + error;
            return false;
        }
    if (!resolveLoadAddresses(options.loads, options.loadNames, executionState().symbols(), error))
        return false;
    // The reasons are said on the terminal, in English unless French was asked for.
    speakProgramWordsInTheCurrentLanguage();
    const int language = machine.settings.language;
    // The setting is borrowed for the messages and put back once the reads are over, so there must
    // be no return in between. A language that was not given counts as English (1) here.
    machine.settings.language = options.language == 0 ? 0 : 1;
    bool read = true;
    options.loaded.clear();
    // After the first failure read stays false and the remaining files are skipped, so error keeps
    // the message of the one that failed.
    for (const ProgramLoad& load : options.loads)
        read = read && readProgramLoad(load, options.loaded, error);
    if (read && !options.openPath.empty())
        read = planOpenFile(options.openPath, options.openPlan, error);
    machine.settings.language = language;
    return read;
}

std::string windowUsage(const std::string& dataDir) {
    // The table is bound to an options object, so the help needs one although nothing is parsed
    // into it.
    WindowOptions unused;
    return "usage: qorva [options] [FILE]\n"
           "Emulates the Goupil G3 in its 6809 mode, in a window. The options hold for this\n"
           "run only: the settings file keeps its own values unless you change them in the\n"
           "program.\n"
           "FILE is opened and started: a .k7 tape holding a program is loaded with the\n"
           "monitor's L and run with G, S-records and Intel HEX with a start address run\n"
           "from it, FILE@ADDR puts a binary at hex ADDR and runs it there, a .txt text\n"
           "becomes a tape; only the built-in monitor is typed at.\n" +
           optionHelp(windowOptionTable(unused), 21) +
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
    // A negative language means the option was not given; 0 is French and counts as given.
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
        // With --tape a.k7 over a saved b.k7, an untouched slot goes back to b.k7; if the user has
        // put in c.k7 since, the comparison fails and c.k7 is kept for saving.
        if (o.active && *slotDir(slot) == o.optionDir && *slotName(slot) == o.optionName) {
            *slotDir(slot) = o.fileDir;
            *slotName(slot) = o.fileName;
        }
        // Cleared in both cases, so a second call changes no slot.
        o.active = false;
    }
    if (languageOverridden && machine.settings.language == optionLanguage)
        machine.settings.language = fileLanguage;
    languageOverridden = false;
}
