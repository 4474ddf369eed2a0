/*
 * Checks that the built-in help keeps up with the program in both languages. The first test looks
 * for the version, key names and monitor commands in the text. The second takes the menu titles
 * and items from the command table and looks for each in the help's menu section, so a command
 * added or renamed without its help line fails here. Both set the global language and return it to
 * 0 at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "frontend/command_table.h"
#include "frontend/help_text.h"
#include "machine/machine_state.h"
#include "settings/current_texts.h"

namespace {
std::string everything() {
    std::string all = helpVersionLine() + "\n";
    for (const HelpSection& section : helpSections())
        all += section.heading + "\n" + section.body + "\n";
    return all;
}

TEST(HelpText, NamesVersionKeysMenusAndMonitorCommandsInEachLanguage) {
    std::strcpy(machine.versionString, "2026.12.22");
    struct Expect {
        int language;
        const char* version;
        const char* words[8];
    };
    const Expect cases[] = {
        {0,
         "QORVA - Version 2026.12.22",
         {"Arrêt Défil", "F10", "F11", "F12", "Paramètres", "Périphériques", "Echap",
          "hexadécimal"}},
        {1,
         "QORVA - Version 2026.12.22",
         {"Scroll Lock", "F10", "F11", "F12", "Settings", "Devices", "Esc", "hex"}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.language);
        machine.settings.language = c.language;
        EXPECT_EQ(helpVersionLine(), c.version);
        // The sections are indexed below, the menus as [1] and the monitor as [2], so their number
        // must hold before going on.
        ASSERT_EQ(helpSections().size(), 3u);
        const std::string all = everything();
        for (const char* word : c.words)
            EXPECT_NE(all.find(word), std::string::npos) << word;
        // The built-in monitor's command words, as it reads them.
        for (const char* command :
             {"DUMP", "MEM", "FILL", "GO", "SAVE", "LOAD", "TYPE", "CAT", "HELP"})
            EXPECT_NE(helpSections()[2].body.find(command), std::string::npos) << command;
    }
    machine.settings.language = 0;
}
// A menu text as the help names it: no "&" mark, cut before "..." or before the blanks that
// lead to the key.
std::string menuName(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c)
        if (*c != '&') name += *c;
    // find() gives npos, the largest value, when a mark is absent, so min() picks the earlier cut,
    // or keeps the whole name when neither occurs. "About QORVA..." becomes "About QORVA".
    name = name.substr(0, std::min(name.find("..."), name.find("  ")));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

TEST(HelpText, NamesEveryMenuAndItemOfTheMenuBarInEachLanguage) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        machine.settings.language = language;
        // The added line breaks let a title on the first or last line match as a whole line too.
        const std::string menus = "\n" + helpSections()[1].body + "\n";
        for (int title : menuTitleTexts)
            EXPECT_NE(menus.find("\n" + menuName(textOf(title)) + "\n"), std::string::npos)
                << textOf(title);
        for (const MenuCommand& command : menuCommands()) {
            // An item's line is indented by two blanks and its name is followed by at least two
            // more, so a name that merely begins a longer one does not count.
            const std::string item = "\n  " + menuName(textOf(command.textNumber)) + "  ";
            EXPECT_NE(menus.find(item), std::string::npos) << textOf(command.textNumber);
        }
    }
    machine.settings.language = 0;
}
} // namespace
