/*
 * Tests reading and writing the settings file: a 32-byte header of numbers and flag bits, followed
 * by seven zero-terminated paths for disks 0 to 3, tape, ROM and font. The tests write such a file
 * by hand or let the code write it, then compare bytes or the global settings. A file rejected as
 * a whole brings up the about dialog and leaves the defaults, while a bad field loses just its own
 * value. The last tests make saving fail, or put something other than a regular file at the path,
 * and check that what was there survives.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "machine/file_slots.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "settings/config_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A header holding the defaults.
Bytes defaultHeader() {
    // Numbers of two bytes are stored high byte first: $07 $D0 is 2000 kHz. In the two $1F bytes
    // bits 0 to 3 stand for the drives and bit 4 for the tape, connected at offset 3 and
    // write-protected at offset 11. Offset 15 packs two settings, the volume in its low three bits
    // and the step in the high four. Bytes left at 0 are part of the defaults too.
    Bytes h(32, 0);
    h[0] = 4;
    h[3] = 0x1F;
    h[4] = 0x07, h[5] = 0xD0;
    h[8] = 100, h[10] = 100;
    h[11] = 0x1F;
    h[12] = 3;
    h[14] = 15;
    h[15] = 0x22;
    h[18] = 0xF0;
    return h;
}

// Takes the bytes by value and appends to that copy. The text goes in by iterator, so zeros inside
// it are kept; they are what ends each path.
Bytes withText(Bytes bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

class ConfigFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        resetMachine();
        installRecordingHost();
        // With these insets a window is 8 wider and 50 higher than the picture inside it, which is
        // why the window sizes below are mostly written as a picture size plus 8 or 50.
        machine.frameInsetX = 4;
        machine.frameInsetTop = 30;
        machine.frameInsetBottom = 20;
        machine.programDir = dir;
    }

    std::string ini() const { return dir + "qorva.ini"; }
    std::string noSlot() const { return dir + "/"; } // the folder of a slot stored empty

    TempDir temp;
    const std::string& dir = temp.path;
};

TEST_F(ConfigFile, RejectedFileShowsTheAboutDialogAndKeepsDefaults) {
    // The bytes count only when create is set. The version 3 header also asks for language 1, so
    // finding language 0 afterwards shows that nothing is taken from a rejected file.
    struct Case {
        const char* label;
        bool create;
        Bytes bytes;
    } cases[] = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"31 bytes", true,
         [] {
             Bytes h = defaultHeader();
             h.pop_back();
             return h;
         }()},
        {"version 3", true,
         [] {
             Bytes h = defaultHeader();
             h[0] = 3;
             h[1] = 1;
             return h;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(ini());
        if (c.create) writeFile(ini(), c.bytes);
        hostRecord.aboutShown = 0;
        machine.settings.tapeImageName = "old.k7";
        loadSettings();
        EXPECT_EQ(hostRecord.aboutShown, 1);
        EXPECT_EQ(machine.settings.language, 0);
        EXPECT_EQ(machine.settings.cpuFrequencyKHz, 2000);
        EXPECT_EQ(machine.settings.displayColor, 0);
        EXPECT_EQ(machine.settings.soundVolume, 2);
        EXPECT_EQ(machine.settings.windowWidthPercent, 100);
        EXPECT_EQ(machine.settings.windowHeightPercent, 100);
        EXPECT_EQ(machine.settings.tapeImageName, "");
    }

    std::filesystem::remove(ini());
    std::filesystem::create_directory(ini()); // a folder is no settings file
    hostRecord.aboutShown = 0;
    readConfigFile();
    EXPECT_EQ(hostRecord.aboutShown, 1);
}

TEST_F(ConfigFile, EachNumericFieldIsCheckedOnItsOwn) {
    using Get = std::function<int()>;
    const Settings& s = machine.settings;
    // Each case overwrites a few header bytes, then reads back one setting. A value outside its
    // range falls back to the default: $0063 is 99, below the lowest frequency of 100, and gives
    // 2000. At offset 15, $4C gives volume 4 because bit 3 is not used, and $75 holds a volume of
    // 5 and a step of 7, both too high, so each becomes 2.
    struct Case {
        const char* label;
        std::vector<std::pair<int, uint8_t>> bytes;
        Get get;
        int expected;
    } cases[] = {
        {"frequency 99", {{4, 0x00}, {5, 0x63}}, [&] { return s.cpuFrequencyKHz; }, 2000},
        {"frequency 100", {{4, 0x00}, {5, 0x64}}, [&] { return s.cpuFrequencyKHz; }, 100},
        {"frequency 9999", {{4, 0x27}, {5, 0x0F}}, [&] { return s.cpuFrequencyKHz; }, 9999},
        {"frequency 10000", {{4, 0x27}, {5, 0x10}}, [&] { return s.cpuFrequencyKHz; }, 2000},
        {"language 2", {{1, 2}}, [&] { return s.language; }, 0},
        {"language 1", {{1, 1}}, [&] { return s.language; }, 1},
        {"colour 7", {{13, 7}}, [&] { return s.displayColor; }, 7},
        {"volume 4, bit 3 ignored", {{15, 0x4C}}, [&] { return s.soundVolume; }, 4},
        {"step 4", {{15, 0x4C}}, [&] { return s.reservedStep; }, 4},
        {"volume 5", {{15, 0x75}}, [&] { return s.soundVolume; }, 2},
        {"step 7", {{15, 0x75}}, [&] { return s.reservedStep; }, 2},
        {"width 0", {{7, 0}, {8, 0}}, [&] { return s.windowWidthPercent; }, 100},
        {"width 1000", {{7, 0x03}, {8, 0xE8}}, [&] { return s.windowWidthPercent; }, 100},
        {"width 999", {{7, 0x03}, {8, 0xE7}}, [&] { return s.windowWidthPercent; }, 999},
        {"height 0", {{9, 0}, {10, 0}}, [&] { return s.windowHeightPercent; }, 100},
        {"height 1", {{9, 0}, {10, 1}}, [&] { return s.windowHeightPercent; }, 1},
        {"choice 4", {{12, 4}}, [&] { return s.reservedChoice; }, 3},
        {"choice 0", {{12, 0}}, [&] { return s.reservedChoice; }, 0},
        {"level 16", {{14, 16}}, [&] { return s.reservedLevel; }, 15},
        {"level 0", {{14, 0}}, [&] { return s.reservedLevel; }, 0},
        {"drive 2 off", {{3, 0xFB}}, [&] { return s.diskDriveConnected[2]; }, 0},
        {"tape unit off", {{3, 0xEF}}, [&] { return s.tapeUnitConnected; }, 0},
        {"flag B", {{6, 0xFE}}, [&] { return s.reservedFlagB; }, 1},
        {"flag A", {{6, 0xFE}}, [&] { return s.reservedFlagA; }, 0},
        {"protect 3 off", {{11, 0xF7}}, [&] { return s.diskWriteProtect[3]; }, 0},
        {"tape writable", {{11, 0x0F}}, [&] { return s.tapeWriteProtect; }, 0},
        {"stop on invalid", {{11, 0x3F}}, [&] { return s.stopOnInvalidOpcode; }, 1},
        {"break FFFF", {{16, 0xFF}, {17, 0xFF}}, [&] { return s.breakAddress; }, 0xFFFF},
        {"view 1234", {{18, 0x12}, {19, 0x34}}, [&] { return s.memoryViewAddress; }, 0x1234},
        {"load 8001", {{20, 0x80}, {21, 0x01}}, [&] { return s.binaryLoadAddress; }, 0x8001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes h = defaultHeader();
        h[1] = 1; // a value taken beside the one checked
        for (auto [at, v] : c.bytes)
            h[size_t(at)] = v;
        writeFile(ini(), h);
        machine.settings = Settings{};
        readConfigFile();
        EXPECT_EQ(c.get(), c.expected);
        // Language 1 differs from the default, so it shows that a bad field did not make the
        // reader drop its neighbours. Cases that change byte 1 themselves cannot use it that way.
        if (c.bytes[0].first != 1) {
            EXPECT_EQ(s.language, 1);
        }
    }
    EXPECT_EQ(hostRecord.aboutShown, 0);
}

TEST_F(ConfigFile, PathsAreSplitIntoFolderAndName) {
    // A path is read until its zero or until 260 characters, and counts just when the zero was
    // met. With 300 characters slot 0 takes 260 and is emptied, slot 1 takes the other 40, which
    // hold no separator, and the tape path lands in slot 2. With exactly 260 the zero left over is
    // read as the empty slot 1. With 259 the zero still fits, and the path is kept.
    struct Case {
        const char* label;
        std::string strings;
        std::vector<std::pair<std::string, std::string>> slots; // disk 0..3, tape
    } cases[] = {
        {"no strings", "", {}},
        {"lone zeros", std::string(7, '\0'), {}},
        // The end of the file inside a path: it was cut, and names no file.
        {"ends inside a string",
         std::string("/a/b/disk0.img\0/a/b/par", 23),
         {{"/a/b/", "disk0.img"}, {"", ""}}},
        {"ends before a zero", std::string("/a/b/disk0.img", 14), {{"", ""}}},
        // Cut at 260 characters: a piece of a longer path names no file, and the rest is
        // the next slot's.
        {"300 characters",
         "/d/" + std::string(297, 'x') + std::string("\0/t/tape.k7\0", 12),
         {{"", ""}, {"", ""}, {"/t/", "tape.k7"}}},
        {"260 characters and a zero",
         "/d/" + std::string(257, 'x') + std::string("\0/t/tape.k7\0", 12),
         {{"", ""}, {"", ""}, {"/t/", "tape.k7"}}},
        {"259 characters and a folder only",
         "/d/" + std::string(256, 'y') + std::string("\0/only/\0", 8),
         {{"/d/", std::string(256, 'y')}, {"/only/", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(ini(), withText(defaultHeader(), c.strings));
        machine.settings = Settings{};
        readConfigFile();
        const Settings& s = machine.settings;
        const std::pair<std::string, std::string> got[] = {
            {s.diskImageDir[0], s.diskImageName[0]}, {s.diskImageDir[1], s.diskImageName[1]},
            {s.diskImageDir[2], s.diskImageName[2]}, {s.diskImageDir[3], s.diskImageName[3]},
            {s.tapeImageDir, s.tapeImageName},       {s.romImageDir, s.romImageName},
            {s.fontImageDir, s.fontImageName}};
        for (size_t slot = 0; slot < 7; ++slot) {
            std::pair<std::string, std::string> want{noSlot(), ""};
            if (slot < c.slots.size() && !c.slots[slot].first.empty()) want = c.slots[slot];
            EXPECT_EQ(got[slot], want) << "slot " << slot;
        }
    }
    EXPECT_EQ(hostRecord.aboutShown, 0);
}

// A file cut anywhere after its header (a crash, a full disk, a copy) gives each slot either
// its whole path or no file, never a piece of one: "game" for "game.k7", or the program
// itself for the ROM image beside it.
TEST_F(ConfigFile, AFileCutAnywhereNamesOnlyWholePaths) {
    const std::string paths[7] = {"/m/disks/a.img",           "",
                                  "/m/disks/c.img",           "",
                                  "/m/tapes/game.k7",         "/opt/qorva/bin/qorva-monitor.rom",
                                  "/opt/qorva/share/font.fnt"};
    std::string strings;
    for (const std::string& p : paths)
        strings += p + std::string(1, '\0');
    const Bytes whole = withText(defaultHeader(), strings);
    // Starts at 32, as a shorter file would be rejected for its header, and ends with the complete
    // file.
    for (size_t length = 32; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeFile(ini(), Bytes(whole.begin(), whole.begin() + long(length)));
        machine.settings = Settings{};
        readConfigFile();
        for (int slot = 0; slot < 7; ++slot) {
            const std::string got = slotPath(slot);
            // A slot may differ from its path in one way, by being empty. The two paths that are
            // empty from the start take this branch at each length.
            if (got != paths[slot]) {
                EXPECT_EQ(got, noSlot()) << "slot " << slot;
            }
        }
    }
    EXPECT_EQ(slotPath(5), paths[5]); // the whole file reads them all
}

TEST_F(ConfigFile, WrittenFileHasTheExactLayout) {
    Settings& s = machine.settings;
    s.language = 1;
    s.diskDriveConnected[1] = 0;
    s.diskDriveConnected[3] = 5; // any non-zero value counts as set
    s.cpuFrequencyKHz = 0x1234;
    s.reservedFlagB = 1;
    s.diskWriteProtect[0] = 0;
    s.stopOnInvalidOpcode = 1;
    s.reservedChoice = 1;
    s.displayColor = 200;
    s.reservedLevel = 9;
    s.soundVolume = 3;
    s.reservedStep = 4;
    s.breakAddress = 0xBEEF;
    s.memoryViewAddress = 0x0102;
    s.binaryLoadAddress = 0xFFFF;
    s.tapeImageDir = "/tapes/";
    s.tapeImageName = "a.k7";
    s.romImageDir = "/roms/";
    // The outer sizes include the insets: 1008 of 672 is 150 % and 320 of 640 is 50 %.
    // writeConfigFile measures the window itself, so the percentages need not be set here.
    hostRecord.windowWidth = 1008 + 8;  // 150 %
    hostRecord.windowHeight = 320 + 50; // 50 %
    writeConfigFile();

    // $1D has bit 1 clear for drive 1, and the 5 stored for drive 3 is written as a plain set bit.
    // $3E is bits 1 to 4 for protection, without drive 0, plus bit 5 for stopping on an invalid
    // code. $43 is step 4 above volume 3.
    Bytes expected = {4,    1, 0,   0x1D, 0x12, 0x34, 0x02, 0x00, 150,  0x00, 50,
                      0x3E, 1, 200, 9,    0x43, 0xBE, 0xEF, 0x01, 0x02, 0xFF, 0xFF};
    expected.resize(32, 0);
    // Four empty disk slots, the tape path, the ROM folder without a name, and an empty font slot.
    // The length 24 is given because the text contains zeros.
    expected = withText(expected, std::string("\0\0\0\0/tapes/a.k7\0/roms/\0\0", 24));
    EXPECT_EQ(readFile(ini()), expected);
    EXPECT_EQ(s.windowWidthPercent, 150);
}

TEST_F(ConfigFile, PathTooLongToReadBackIsSavedEmpty) {
    Settings& s = machine.settings;
    // Written in full, these 262 characters would be read as a cut piece and a remainder, and the
    // ROM path would slide into the font slot. Saved as empty, the tape takes one slot and the ROM
    // path stays in its own.
    s.tapeImageDir = "/" + std::string(255, 'd') + "/";
    s.tapeImageName = "ab.k7"; // 262 characters in all
    s.romImageDir = "/roms/";
    s.romImageName = "mon.rom";
    writeConfigFile();
    s = Settings{};
    readConfigFile();
    EXPECT_EQ(s.tapeImageName, "");
    EXPECT_EQ(s.romImageDir, "/roms/");
    EXPECT_EQ(s.romImageName, "mon.rom");
}

// Whatever a file held, the settings read from it are saved so that they read back the same.
TEST_F(ConfigFile, WhatIsReadIsSavedSoItReadsBackTheSame) {
    const std::string cases[] = {
        "/d/" + std::string(297, 'x') + std::string("\0/t/tape.k7\0", 12), // cut at 260
        "/d/" + std::string(256, 'y') + std::string("\0/only/\0", 8),
        std::string("no-separator\0\0/a/b/par", 23), // cut by the end of the file
        std::string(7 * 270, 'z'),
    };
    // The first save may differ from the file it came from, as cut paths are replaced by empty
    // slots. From then on reading and saving must not change a byte, or the file would drift from
    // run to run.
    for (const std::string& strings : cases) {
        writeFile(ini(), withText(defaultHeader(), strings));
        loadSettings();
        writeConfigFile();
        const Bytes first = readFile(ini());
        loadSettings();
        writeConfigFile();
        EXPECT_EQ(readFile(ini()), first) << strings.substr(0, 20);
    }
}

TEST_F(ConfigFile, WriteThenReadGivesBackEveryField) {
    Settings& s = machine.settings;
    s.language = 1;
    s.diskDriveConnected[0] = 0;
    s.tapeUnitConnected = 0;
    s.cpuFrequencyKHz = 9999;
    s.reservedFlagA = 1;
    s.diskWriteProtect[2] = 0;
    s.tapeWriteProtect = 0;
    s.stopOnInvalidOpcode = 1;
    // Several settings here are 0 where the default is not, such as this one, the level and the
    // volume, so a reader that took 0 for missing would be caught.
    s.reservedChoice = 0;
    s.displayColor = 2;
    s.reservedLevel = 0;
    s.soundVolume = 0;
    s.reservedStep = 3;
    s.breakAddress = 0x1234;
    s.memoryViewAddress = 0;
    s.binaryLoadAddress = 0xC000;
    for (int d = 0; d < 4; ++d) {
        s.diskImageDir[d] = "/disks/" + std::to_string(d) + "/";
        s.diskImageName[d] = d == 1 ? "" : "drive" + std::to_string(d) + ".img";
    }
    s.tapeImageDir = "/t a p e s/";
    s.tapeImageName = "prog.k7";
    s.romImageDir = "/roms/";
    s.romImageName = "mon.rom";
    s.fontImageDir = "/fonts/";
    s.fontImageName = "f.fnt";
    hostRecord.windowWidth = 336 + 8;    // 50 %
    hostRecord.windowHeight = 1280 + 50; // 200 %
    writeConfigFile();
    // Copied after the write, because writeConfigFile updates the window percentages in s. A copy
    // is needed, as s refers to the global settings that are reset next.
    const Settings saved = s;

    s = Settings{};
    readConfigFile();
    EXPECT_EQ(hostRecord.aboutShown, 0);
    EXPECT_EQ(s.windowWidthPercent, 50);
    EXPECT_EQ(s.windowHeightPercent, 200);
    Settings got = s;
    EXPECT_EQ(got.language, saved.language);
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(got.diskDriveConnected[d], saved.diskDriveConnected[d]);
        EXPECT_EQ(got.diskWriteProtect[d], saved.diskWriteProtect[d]);
        EXPECT_EQ(got.diskImageDir[d], saved.diskImageDir[d]);
        EXPECT_EQ(got.diskImageName[d], saved.diskImageName[d]);
    }
    EXPECT_EQ(got.tapeUnitConnected, saved.tapeUnitConnected);
    EXPECT_EQ(got.cpuFrequencyKHz, saved.cpuFrequencyKHz);
    EXPECT_EQ(got.reservedFlagA, saved.reservedFlagA);
    EXPECT_EQ(got.reservedFlagB, saved.reservedFlagB);
    EXPECT_EQ(got.windowWidthPercent, saved.windowWidthPercent);
    EXPECT_EQ(got.windowHeightPercent, saved.windowHeightPercent);
    EXPECT_EQ(got.tapeWriteProtect, saved.tapeWriteProtect);
    EXPECT_EQ(got.stopOnInvalidOpcode, saved.stopOnInvalidOpcode);
    EXPECT_EQ(got.reservedChoice, saved.reservedChoice);
    EXPECT_EQ(got.displayColor, saved.displayColor);
    EXPECT_EQ(got.reservedLevel, saved.reservedLevel);
    EXPECT_EQ(got.soundVolume, saved.soundVolume);
    EXPECT_EQ(got.reservedStep, saved.reservedStep);
    EXPECT_EQ(got.breakAddress, saved.breakAddress);
    EXPECT_EQ(got.memoryViewAddress, saved.memoryViewAddress);
    EXPECT_EQ(got.binaryLoadAddress, saved.binaryLoadAddress);
    EXPECT_EQ(got.tapeImageDir, saved.tapeImageDir);
    EXPECT_EQ(got.tapeImageName, saved.tapeImageName);
    EXPECT_EQ(got.romImageDir, saved.romImageDir);
    EXPECT_EQ(got.romImageName, saved.romImageName);
    EXPECT_EQ(got.fontImageDir, saved.fontImageDir);
    EXPECT_EQ(got.fontImageName, saved.fontImageName);
}

TEST_F(ConfigFile, FirstRunCreatesHeaderAndSevenEmptyPaths) {
    loadSettings();
    EXPECT_EQ(hostRecord.aboutShown, 1);
    writeConfigFile();
    Bytes expected = defaultHeader();
    expected.resize(39, 0);
    EXPECT_EQ(readFile(ini()), expected);

    // A slot read back as a lone zero keeps its folder from then on.
    readConfigFile();
    writeConfigFile();
    std::string strings;
    for (int slot = 0; slot < 7; ++slot)
        strings += noSlot() + '\0';
    EXPECT_EQ(readFile(ini()), withText(defaultHeader(), strings));
}

TEST_F(ConfigFile, LoadSettingsStartsFromDefaultsAndKeepsFolders) {
    Settings& s = machine.settings;
    s.cpuFrequencyKHz = 5000;
    s.romImageDir = "/roms/";
    s.romImageName = "mon.rom";
    machine.romWriteEnable = 1;
    writeFile(ini(), defaultHeader()); // no strings: every slot is read as empty
    loadSettings();
    EXPECT_EQ(s.cpuFrequencyKHz, 2000);
    EXPECT_EQ(s.romImageName, "");
    // Because the file was accepted, its empty slots replace the ROM folder as well as the name.
    EXPECT_EQ(s.romImageDir, noSlot());
    EXPECT_EQ(machine.romWriteEnable, 0);

    std::filesystem::remove(ini());
    s.romImageDir = "/roms/";
    s.romImageName = "mon.rom";
    loadSettings(); // no file: names emptied, folders untouched
    EXPECT_EQ(s.romImageName, "");
    EXPECT_EQ(s.romImageDir, "/roms/");
}

TEST_F(ConfigFile, WindowPercentagesFollowTheWindow) {
    // The percentages are of a 672 by 640 picture. For 679 by 646 the exact values are about
    // 101.04 and 100.94, so the height tells rounding from cutting off. A window no larger than
    // its frame would give 0 or less and is raised to 1.
    struct Case {
        int width, height, widthPercent, heightPercent;
    } cases[] = {
        {672 + 8, 640 + 50, 100, 100},
        {336 + 8, 320 + 50, 50, 50},
        {679 + 8, 646 + 50, 101, 101}, // rounded to the nearest percent
        // Only what the reader takes back (1-999%), computed without overflow.
        {8, 50, 1, 1},
        {0, 0, 1, 1},
        {7000 + 8, 7000 + 50, 999, 999},
        {INT_MAX, INT_MAX, 999, 999},
    };
    for (const Case& c : cases) {
        hostRecord.windowWidth = c.width;
        hostRecord.windowHeight = c.height;
        measureWindowPercent();
        EXPECT_EQ(machine.settings.windowWidthPercent, c.widthPercent) << c.width;
        EXPECT_EQ(machine.settings.windowHeightPercent, c.heightPercent) << c.height;
    }
    // Written and read back as measured.
    hostRecord.windowWidth = INT_MAX;
    // A picture height of 8 is 1.25 %, which rounds to 1, the lowest value the reader accepts.
    hostRecord.windowHeight = 8 + 50;
    writeConfigFile();
    loadSettings();
    EXPECT_EQ(machine.settings.windowWidthPercent, 999);
    EXPECT_EQ(machine.settings.windowHeightPercent, 1);

    hostRecord.windowWidth = -1; // no window: left as they are
    machine.settings.windowWidthPercent = 123;
    measureWindowPercent();
    EXPECT_EQ(machine.settings.windowWidthPercent, 123);
}

TEST_F(ConfigFile, FailedWriteLeavesTheOldFileAlone) {
    const Bytes old = withText(defaultHeader(), std::string(7, '\0'));
    writeFile(ini(), old);
    machine.settings.language = 1;

    // Creation fails: a missing folder, or a file where the folder should be.
    writeFile(dir + "plain", {1});
    for (const std::string& where : {dir + "gone/", dir + "plain/"}) {
        machine.programDir = where;
        writeConfigFile();
        EXPECT_FALSE(std::filesystem::exists(where + "qorva.ini"));
    }

    // The write itself fails part-way.
    machine.programDir = dir;
    {
        FileSizeLimit limit(16);
        writeConfigFile();
    }
    EXPECT_EQ(readFile(ini()), old);
    // The settings file and plain are the two entries; a temporary file left behind would be a
    // third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2); // no leftovers

    // The same with the signal at its default, as a program has it: still no kill.
    const int code = runWithFileSizeLimit(16, [] {
        writeConfigFile();
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(ini()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

TEST_F(ConfigFile, ALinkedFileIsWrittenThroughTheLink) {
    std::filesystem::create_directory(dir + "shared");
    writeFile(dir + "shared/qorva.ini", withText(defaultHeader(), std::string(7, '\0')));
    // The target is relative and is resolved from the folder of the link. The save has to reach
    // the shared file, as renaming a new file onto the link would replace the link itself.
    std::filesystem::create_symlink("shared/qorva.ini", ini());
    machine.settings.language = 1;
    writeConfigFile();
    EXPECT_TRUE(std::filesystem::is_symlink(ini()));
    EXPECT_EQ(readFile(dir + "shared/qorva.ini")[1], 1);
}
} // namespace

namespace {
TEST_F(ConfigFile, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    namespace fs = std::filesystem;
    const struct {
        const char* label;
        std::function<void(const std::string&)> make;
        fs::file_type kind; // what stays at the path, links not followed
    } cases[] = {
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, fs::file_type::fifo},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"link loop",
         [](const std::string& p) {
             // The two links point at each other, so following either one ends in an error.
             fs::create_symlink(p + ".2", p);
             fs::create_symlink(p, p + ".2");
         },
         fs::file_type::symlink},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(ini());
        // The link loop case leaves a second link beside the file, which remove_all on the first
        // does not touch.
        fs::remove(ini() + ".2");
        c.make(ini());
        hostRecord.aboutShown = 0;
        loadSettings(); // a FIFO with no writer must not hold it
        EXPECT_EQ(hostRecord.aboutShown, 1);
        EXPECT_EQ(machine.settings.cpuFrequencyKHz, 2000);
        writeConfigFile();
        // Asks about the entry itself. Following links would report the device for a link to one,
        // and could not resolve the loop.
        EXPECT_EQ(fs::symlink_status(ini()).type(), c.kind);
    }
    // The device behind the link must not have been replaced by a regular file, which a process
    // with enough rights could do.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(ConfigFile, AReadOnlyFolderAtExitKeepsTheOldFile) {
    const Bytes old = withText(defaultHeader(), std::string(7, '\0'));
    writeFile(ini(), old);
    ::chmod(ini().c_str(), 0666); // the file itself could be written; its folder not
    ::chmod(dir.c_str(), 0555);
    machine.settings.language = 1;
    // Run without privileges, since the superuser may create files in a folder of mode 0555 and
    // the save would then succeed.
    const int code = runUnprivileged([] {
        writeConfigFile();
        return 0;
    });
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(code, 0);
    // The old bytes remain even though the file itself is writable: the save does not fall back to
    // writing in place, where a failure part-way would destroy them.
    EXPECT_EQ(readFile(ini()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no leftovers
}
} // namespace
