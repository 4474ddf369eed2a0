/*
 * Pins down the table behind the window's menu bar: the order of its commands, the menu each
 * belongs to, where separators fall, the texts and the shortcut keys. The tests walk the table
 * with menuCommands(), pick single entries by id with findCommand(), and turn text numbers into
 * words with textOf(). The words depend on machine.settings.language, which is shared by the whole
 * program, so the test that switches it to English sets it back to 0 at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/command_table.h"
#include "machine/machine_state.h"
#include "settings/current_texts.h"

namespace {

TEST(CommandTable, ListsTheMenuInOrder) {
    std::vector<int> ids;
    for (const MenuCommand& command : menuCommands())
        ids.push_back(command.id);
    EXPECT_EQ(ids, (std::vector<int>{9001, 9002, 9005, 9015, 9043, 9030, 9041, 9042,
                                     9044, 9045, 9020, 9040, 9021, 9022, 9099, 9101,
                                     9102, 9106, 9105, 9107, 9110, 9111, 9112, 9301, 9302}));
    std::vector<int> menus, separators;
    for (const MenuCommand& command : menuCommands()) {
        menus.push_back(command.menu);
        if (command.separatorBefore) separators.push_back(command.id);
    }
    // Runs parallel to the ids above: the first 15 commands, up to 9099, are in menu 0, the next
    // eight, 9101 to 9112, in menu 1, and 9301 and 9302 in menu 2.
    EXPECT_EQ(menus, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(separators, (std::vector<int>{9015, 9041, 9020, 9099, 9110}));
}

TEST(CommandTable, EveryItemAndTitleHasItsText) {
    machine.settings.language = 1;
    EXPECT_STREQ(textOf(menuTitleTexts[0]), "&File");
    EXPECT_STREQ(textOf(menuTitleTexts[1]), "&Options");
    EXPECT_STREQ(textOf(menuTitleTexts[2]), "&Help");
    for (const MenuCommand& command : menuCommands()) {
        SCOPED_TRACE(command.id);
        EXPECT_STRNE(textOf(command.textNumber), "");
    }
    EXPECT_STREQ(textOf(findCommand(9302)->textNumber), "About QORVA...");
    machine.settings.language = 0;
}

TEST(CommandTable, KeysAndTheCheckableItem) {
    struct Case {
        int id;
        const char* key;
        bool checkable;
    } cases[] = {{9015, "F12", false},       {9020, "Pause", true},
                 {9021, "Esc", false},       {9022, "ScrollLock", false},
                 {9105, "F9", false},        {9001, "", false},
                 {9030, "Shift+Ins", false}, {9099, "", false},
                 {9040, "F11", true},        {9110, "", true},
                 {9111, "", true},           {9112, "Alt+Return", false},
                 {9044, "F5", false},        {9045, "F8", false},
                 {9107, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MenuCommand* command = findCommand(c.id);
        // An unknown id gives a null pointer, as the last check of this test shows, so a missing
        // command must end the test before it is dereferenced.
        ASSERT_NE(command, nullptr);
        EXPECT_STREQ(command->key, c.key);
        EXPECT_EQ(command->checkable, c.checkable);
    }
    EXPECT_EQ(findCommand(9000), nullptr);
}

} // namespace
