/*
 * Checks how splitChosenPath files the chosen path as a folder and a name under a slot number.
 * Both tests work on the global machine, so each sets the settings and chosenPath it depends on
 * before the call and reads the result back from the settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/machine_state.h"
#include "machine/file_slots.h"

namespace {
TEST(FileSlots, ChosenPathSplitsAfterTheLastSeparator) {
    struct Case {
        const char* path;
        int slot;
        std::string dir, name;
    } cases[] = {
        {"/emu/roms/mon.rom", SLOT_ROM, "/emu/roms/", "mon.rom"},
        {"", SLOT_FONT, "/home/me//", ""},
        {"no-folder.k7", SLOT_TAPE, "/home/me//", ""},
        {"/", SLOT_DISK3, "/", ""},
        {"/d/x.txt/tape.k7", SLOT_DISK0, "/d/x.txt/", "tape.k7"},
    };
    // With no separator in the path, the folder is programDir plus "/" and the name is empty:
    // "no-folder.k7" gives "/home/me//" and "".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Fresh settings for each row, or a value stored by an earlier row could satisfy this one.
        machine.settings = Settings{};
        machine.programDir = "/home/me/";
        machine.chosenPath = c.path;
        splitChosenPath(c.slot);
        const Settings& s = machine.settings;
        std::string dir, name;
        switch (c.slot) {
        case SLOT_TAPE: dir = s.tapeImageDir, name = s.tapeImageName; break;
        case SLOT_ROM: dir = s.romImageDir, name = s.romImageName; break;
        case SLOT_FONT: dir = s.fontImageDir, name = s.fontImageName; break;
        default: dir = s.diskImageDir[c.slot], name = s.diskImageName[c.slot];
        }
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(name, c.name);
    }
}

TEST(FileSlots, OtherSlotNumbersStoreNothing) {
    machine.settings = Settings{};
    machine.chosenPath = "/a/b";
    splitChosenPath(7);
    splitChosenPath(-1);
    EXPECT_EQ(machine.chosenPath, "/a/b");
    EXPECT_EQ(machine.settings.fontImageDir, "");
    EXPECT_EQ(machine.settings.diskImageDir[0], "");
}
} // namespace
