// Media put in and taken out while the machine runs: the swap writes a changed tape back
// first and refuses to drop one whose changes could not be saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine_state.h"
#include "machine/media_change.h"
#include "machine/tape.h"
#include "texts/text_ids.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Each test gets a reset machine, a host that records notices and status writes, and a folder of
// its own for the media files.
class MediaChange : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty folder name, dir + name would be a path relative to the working directory.
        // A fatal failure here keeps the test body from running.
        ASSERT_FALSE(dir.empty());
        resetMachine();
        installRecordingHost();
        machine.programDir = dir;
        machine.settings.tapeWriteProtect = 0;
    }
    // Leaves no tape marked as loaded whose file belongs to the folder of a finished test.
    void TearDown() override { machine.tapeLoaded = 0; }

    std::string put(const std::string& name, const Bytes& bytes) {
        writeFile(dir + name, bytes);
        return dir + name;
    }
    // The emulated program writes `n` bytes at the tape's position.
    static void record(int n, uint8_t v) {
        // Each trap call stores A at the tape position and steps it by one, so recording at the
        // end lengthens the tape and recording earlier overwrites it. PC is set again for every
        // byte because a successful trap moves it to TAPE_WRITE_CONTINUE. A failed ASSERT leaves
        // only this helper, not the test that called it.
        for (int i = 0; i < n; ++i) {
            machine.cpu.PC = TAPE_WRITE_ENTRY;
            machine.cpu.A = v;
            tapeWriteTrap();
            ASSERT_EQ(machine.cpu.PC, TAPE_WRITE_CONTINUE);
        }
    }

    // Must stay declared before dir, which is a reference to temp.path: members are initialised in
    // the order of their declaration.
    TempDir temp;
    const std::string& dir = temp.path;
};

TEST_F(MediaChange, TapeGoesInRewoundAndNamedAsAColdStartWouldLoadIt) {
    EXPECT_TRUE(insertMedia(SLOT_TAPE, put("a.k7", Bytes(700, 0x11))));
    EXPECT_EQ(machine.tapeLoaded, 1);
    EXPECT_EQ(machine.tapeLength, 700);
    EXPECT_EQ(machine.settings.tapeImageDir, dir);
    EXPECT_EQ(machine.settings.tapeImageName, "a.k7");
    // Moves away from the start, so that the position 0 checked after the next insert proves a
    // rewind.
    machine.tapePosition = 600;

    // A text file becomes a one-file tape under the .k7 name, at position 0.
    hostRecord.statusWrites = 0;
    EXPECT_TRUE(insertMedia(SLOT_TAPE, put("prog.txt", Bytes{'1', '0', '\n'})));
    EXPECT_EQ(machine.settings.tapeImageName, "prog.k7");
    EXPECT_EQ(machine.tapePosition, 0);
    EXPECT_EQ(machine.tapeImage[17], 0x00); // the header block's type
    EXPECT_GE(hostRecord.statusWrites, 1);
    EXPECT_TRUE(hostRecord.notices.empty());
    EXPECT_FALSE(std::filesystem::exists(dir + "prog.k7")); // written only when changed
}

TEST_F(MediaChange, AChangedTapeIsSavedBeforeTheSwap) {
    ASSERT_TRUE(insertMedia(SLOT_TAPE, put("old.k7", Bytes(10, 0x11))));
    // Position 10 is the end of the ten-byte tape, so the five recorded bytes are appended and the
    // saved file holds 15.
    machine.tapePosition = 10;
    record(5, 0x22);
    ASSERT_TRUE(insertMedia(SLOT_TAPE, put("new.k7", Bytes(3, 0x33))));
    Bytes saved(10, 0x11);
    saved.insert(saved.end(), 5, 0x22);
    EXPECT_EQ(readFile(dir + "old.k7"), saved);
    EXPECT_EQ(machine.tapeLength, 3);
    EXPECT_EQ(machine.tapeModified, 0);
    EXPECT_TRUE(hostRecord.notices.empty());
}

// Both ways a save fails: the file cannot grow (a full disk) or its folder has gone.
TEST_F(MediaChange, AFailedSaveKeepsTheOldTapeAndSaysSo) {
    // Each pass has just one cause of failure: the full disk pass keeps its folder, and the other
    // pass has no size limit.
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "folder gone");
        ASSERT_TRUE(insertMedia(SLOT_TAPE, put("old.k7", Bytes(10, 0x11))));
        machine.tapePosition = 10;
        // Makes the tape 10 + 3000 = 3010 bytes long, well over the 1000 that the size limit lets
        // a file reach.
        record(3000, 0x22);
        const std::string next = put("new.k7", Bytes(3, 0x33));
        if (!fullDisk) machine.settings.tapeImageDir = dir + "gone/";
        // Taken after the folder may have changed, since the notice has to name the path that the
        // save really tried.
        const std::string oldPath = machine.settings.tapeImageDir + "old.k7";
        hostRecord.notices.clear();
        bool inserted = true, ejected = true;
        {
            // The limit is confined to this block. The new tape's file is written before it and
            // writeBackTape runs after it, so neither is held to 1000 bytes.
            FileSizeLimit limit(fullDisk ? 1000 : RLIM_INFINITY);
            inserted = insertMedia(SLOT_TAPE, next);
            ejected = ejectMedia(SLOT_TAPE);
        }
        EXPECT_FALSE(inserted);
        EXPECT_FALSE(ejected);
        // One notice comes from the refused insert and one from the refused eject.
        EXPECT_EQ(hostRecord.notices,
                  (std::vector<int>{NOTICE_TAPE_NOT_SAVED, NOTICE_TAPE_NOT_SAVED}));
        EXPECT_EQ(machine.noticeDetail, oldPath);
        // The old tape is still in the unit, changed, at its place, under its name.
        EXPECT_EQ(machine.tapeLoaded, 1);
        EXPECT_EQ(machine.tapeModified, 1);
        EXPECT_EQ(machine.tapeLength, 3010);
        EXPECT_EQ(machine.tapePosition, 3010);
        EXPECT_EQ(machine.settings.tapeImageName, "old.k7");
        // A failed save must also leave the file as it was, neither cut short nor partly
        // overwritten.
        EXPECT_EQ(readFile(dir + "old.k7"), Bytes(10, 0x11));
        // Puts the folder back and saves, so the tape no longer counts as changed. Otherwise the
        // first insertMedia of the next pass would write these 3010 bytes over the fresh ten-byte
        // old.k7.
        machine.settings.tapeImageDir = dir;
        writeBackTape();
        writeFile(dir + "old.k7", Bytes(10, 0x11));
    }
}

TEST_F(MediaChange, AFileThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(insertMedia(SLOT_TAPE, put("a.k7", Bytes(10, 0x11))));
    machine.tapePosition = 4;
    // A path that exists but is a folder, so a test for existence alone would not be enough to
    // accept it.
    std::filesystem::create_directory(dir + "folder.k7");
    for (const std::string& path : {dir + "missing.k7", dir + "folder.k7"}) {
        SCOPED_TRACE(path);
        hostRecord.notices.clear();
        // The same bad path is tried on a tape slot and a disk slot, and each refusal posts a
        // notice of its own, hence two per path.
        EXPECT_FALSE(insertMedia(SLOT_TAPE, path));
        EXPECT_FALSE(insertMedia(SLOT_DISK2, path));
        EXPECT_EQ(hostRecord.notices,
                  (std::vector<int>{NOTICE_MEDIA_UNREADABLE, NOTICE_MEDIA_UNREADABLE}));
        EXPECT_EQ(machine.noticeDetail, path);
        EXPECT_TRUE(noticeNamesFile(NOTICE_MEDIA_UNREADABLE));
        EXPECT_EQ(machine.settings.tapeImageName, "a.k7");
        EXPECT_EQ(machine.tapePosition, 4);
        EXPECT_EQ(machine.settings.diskImageName[2], "");
    }
    EXPECT_FALSE(insertMedia(SLOT_ROM, dir + "a.k7")); // not a media slot
    EXPECT_FALSE(ejectMedia(7));
}

TEST_F(MediaChange, UnloadSavesThenEmptiesAndKeepsTheFolder) {
    ASSERT_TRUE(insertMedia(SLOT_TAPE, put("t.k7", Bytes(4, 0x11))));
    // A tape just inserted is at position 0, so the two bytes replace the first two of four and
    // the length stays 4.
    record(2, 0x44);
    EXPECT_TRUE(ejectMedia(SLOT_TAPE));
    EXPECT_EQ(readFile(dir + "t.k7"), (Bytes{0x44, 0x44, 0x11, 0x11}));
    EXPECT_EQ(machine.tapeLoaded, 0);
    EXPECT_EQ(machine.tapeLength, 0);
    EXPECT_EQ(machine.settings.tapeImageName, "");
    EXPECT_EQ(machine.settings.tapeImageDir, dir);
    // The monitor's tape read now waits for a tape.
    machine.cpu.PC = TAPE_READ_ENTRY;
    EXPECT_TRUE(tapeWaitsForATape());
}

TEST_F(MediaChange, DiskDrivesTakeAndDropTheirImages) {
    ASSERT_TRUE(insertMedia(SLOT_DISK1, put("d.dsk", Bytes(100, 0xE5))));
    EXPECT_EQ(machine.settings.diskImageName[1], "d.dsk");
    EXPECT_EQ(machine.diskImageSize[1], 100);
    EXPECT_EQ(machine.diskImage[1][99], 0xE5);
    // The new image is 10 bytes and the last one was 100, so offsets 10 to 99 have to be cleared,
    // not just left out of the size.
    ASSERT_TRUE(insertMedia(SLOT_DISK1, put("e.dsk", Bytes(10, 0x01))));
    EXPECT_EQ(machine.diskImage[1][99], 0x00); // nothing of the last image is left
    EXPECT_TRUE(ejectMedia(SLOT_DISK1));
    EXPECT_EQ(machine.settings.diskImageName[1], "");
    EXPECT_EQ(machine.diskImageSize[1], 0);
    EXPECT_EQ(readFile(dir + "e.dsk"), Bytes(10, 0x01)); // never written
    EXPECT_EQ(machine.settings.tapeImageName, "");
}

TEST_F(MediaChange, RewindLetsTheTapeBeReadAgainAfterItsEnd) {
    ASSERT_TRUE(insertMedia(SLOT_TAPE, put("t.k7", Bytes{0x5A})));
    // Returns the byte read, or -1 when the trap did not go on to TAPE_READ_CONTINUE. No byte can
    // be mistaken for -1, as a byte is 0 to 255.
    const auto read = [] {
        machine.cpu.PC = TAPE_READ_ENTRY;
        tapeReadTrap();
        return machine.cpu.PC == TAPE_READ_CONTINUE ? machine.cpu.A : -1;
    };
    EXPECT_EQ(read(), 0x5A);
    // The tape holds a single byte, so the second read is already past the end and posts the
    // notice.
    EXPECT_EQ(read(), -1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_END_OF_TAPE});
    hostRecord.statusWrites = 0;
    rewindTape();
    EXPECT_EQ(machine.tapePosition, 0);
    EXPECT_EQ(hostRecord.statusWrites, 1);
    EXPECT_EQ(read(), 0x5A);
    EXPECT_EQ(read(), -1);
    // Running off the end again after a rewind posts a second notice.
    EXPECT_EQ(hostRecord.notices, (std::vector<int>{NOTICE_END_OF_TAPE, NOTICE_END_OF_TAPE}));

    ASSERT_TRUE(ejectMedia(SLOT_TAPE));
    rewindTape(); // no tape: nothing to do
    EXPECT_EQ(machine.tapePosition, 0);
}

} // namespace
