// Files that go away while the program runs, between start-up and a cold start: the machine
// goes on with what it has, nothing written is lost, and the user hears of what was not saved.
#include <algorithm>

#include "machine/builtin_font.h"
#include "machine/tape.h"
#include "monitor_fixture.h"
#include "rom/builtin_monitor.h"
#include "machine/file_slots.h"
#include "texts/text_ids.h"

namespace fs = std::filesystem;

namespace {

bool noticePosted(int code, const std::string& detail) {
    return std::any_of(notices().begin(), notices().end(), [&](const NoticeRecord& n) {
        return n.code == code && n.detail == detail;
    });
}

TEST_F(MonitorTest, FilesThatVanishBeforeAColdStartLoseNothing) {
    writeFile(path("mon.rom"), std::vector<uint8_t>(builtinMonitor, builtinMonitor + 16384));
    std::vector<uint8_t> font(builtinFont, builtinFont + 4096);
    font['A' * 16 + 4] ^= 0xFF; // told apart from the built-in one
    writeFile(path("g3.fnt"), font);
    fs::create_directory(path("media"));
    writeFile(path("media/t.k7"), {});
    setSlotPath(SLOT_ROM, path("mon.rom"));
    setSlotPath(SLOT_FONT, path("g3.fnt"));
    useTape("media/t.k7", true);
    boot();
    ASSERT_TRUE(onScreen("QORVA monitor")) << screenText();
    ASSERT_NE(machine.fontImage, builtinFont);
    run("F 1000 10FF 5A\rS KEEP 1000 10FF\r");
    ASSERT_TRUE(machine.tapeModified);
    const std::vector<uint8_t> saved(machine.tapeImage.begin(),
                                     machine.tapeImage.begin() + machine.tapeLength);

    // The ROM, the font and the tape's whole folder go before the next cold start.
    fs::remove(path("mon.rom"));
    fs::remove(path("g3.fnt"));
    fs::remove_all(path("media"));
    coldStart();
    run("");
    EXPECT_TRUE(onScreen("QORVA monitor")) << "the ROM image in memory stays";
    EXPECT_EQ(machine.fontImage, builtinFont);
    EXPECT_TRUE(noticePosted(NOTICE_TAPE_NOT_SAVED, path("media/t.k7")));
    ASSERT_TRUE(machine.tapeLoaded && machine.tapeModified) << "the changes stay in the unit";
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), machine.tapeImage.begin()));

    // With the folder back, the next cold start writes the tape, and it loads.
    fs::create_directory(path("media"));
    coldStart();
    run("");
    EXPECT_EQ(readFile(path("media/t.k7")), saved);
    run("L KEEP 2000\r");
    EXPECT_TRUE(onScreen("Loaded 2000-20FF")) << screenText();

    // An unchanged tape whose file goes: the unit is empty, a tape command waits, Esc ends it.
    fs::remove(path("media/t.k7"));
    coldStart();
    run("");
    EXPECT_FALSE(machine.tapeLoaded);
    EXPECT_EQ(machine.settings.tapeImageName, "");
    EXPECT_TRUE(run("L\r", 20, 500).waitedForTape);
    run("\x1b");
    EXPECT_FALSE(tapeWaitsForATape());
    EXPECT_FALSE(fs::exists(path("media/t.k7"))) << "nothing made up in its place";
}

} // namespace
