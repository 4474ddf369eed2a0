/*
 * Runs the disk loader against real files in a throwaway folder and checks both the drive's memory
 * and the settings it leaves behind. Each test starts from a reset machine whose programDir is
 * that folder, so a path that falls back to programDir stays inside it. The tests give a drive a
 * directory and a name, call the loader, then look at the image bytes, the recorded size and the
 * stored name. The last one goes on to the saved config file, because a forgotten disk has to be
 * gone from there too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "machine/disk.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/tape.h"
#include "settings/config_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {
class Disk : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        resetMachine();
        machine.programDir = dir;
    }
    // A disk file of `size` bytes counting 1..251 over and over.
    void writePattern(const std::string& name, size_t size) {
        std::vector<uint8_t> bytes(size);
        // The cycle of 251 does not line up with 256-byte blocks: offset 256 holds 6, not 1, so
        // data shifted by a block shows. Zero is never written, which leaves it free to mark the
        // bytes the loader cleared.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(i % 251 + 1);
        writeFile(dir + name, bytes);
    }

    TempDir temp;
    const std::string& dir = temp.path;
};

TEST_F(Disk, LoadsTheFileStartAndZeroesTheRest) {
    struct Case {
        size_t fileSize;
        int loaded;
    } cases[] = {{100, 100}, {1000000, DISK_IMAGE_BYTES}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        writePattern("d.img", c.fileSize);
        // Stands for the bytes of an earlier disk. With the 100-byte file, offset 100 must then
        // read 0 and not $AA, which proves that the tail is cleared.
        std::memset(machine.diskImage[2], 0xAA, DISK_IMAGE_BYTES);
        machine.settings.diskImageDir[2] = dir;
        machine.settings.diskImageName[2] = "d.img";
        loadDisk(2);
        EXPECT_EQ(machine.diskImageSize[2], c.loaded);
        EXPECT_EQ(machine.settings.diskImageName[2], "d.img");
        const uint8_t* image = machine.diskImage[2];
        for (int i = 0; i < DISK_IMAGE_BYTES; ++i) {
            uint8_t expected = i < c.loaded ? uint8_t(i % 251 + 1) : 0;
            ASSERT_EQ(image[i], expected) << i;
        }
    }
}

TEST_F(Disk, UnopenablePathForgetsTheName) {
    std::filesystem::create_directory(dir + "folder.img");
    ASSERT_EQ(::mkfifo((dir + "fifo.img").c_str(), 0600), 0); // opened, it would wait for ever
    std::filesystem::create_symlink("loop.img", dir + "loop.img");
    const std::pair<std::string, const char*> cases[] = {{dir + "elsewhere/", "missing.img"},
                                                         {dir, "folder.img"},
                                                         {dir, "fifo.img"},
                                                         {dir, "loop.img"}};
    for (const auto& [folder, name] : cases) {
        SCOPED_TRACE(name);
        machine.settings.diskImageDir[0] = folder;
        machine.settings.diskImageName[0] = name;
        loadDisk(0);
        // The missing file shows the fallback, as its folder differs from programDir; the other
        // three start out in programDir already.
        EXPECT_EQ(machine.settings.diskImageDir[0], dir);
        EXPECT_EQ(machine.settings.diskImageName[0], "");
    }
}

TEST_F(Disk, EmptyNameOrUnknownDriveDoesNothing) {
    machine.settings.diskImageDir[1] = "/somewhere/";
    loadDisk(1);
    // Numbers just outside the drives must return before any array is indexed with them.
    loadDisk(-1);
    loadDisk(4);
    EXPECT_EQ(machine.settings.diskImageDir[1], "/somewhere/");
}
TEST_F(Disk, ColdStartDropsADeletedDiskFromTheSavedSettings) {
    installQuietHost();
    writePattern("d1.img", 10);
    writePattern("t.k7", 10);
    Settings& s = machine.settings;
    s.diskImageDir[0] = s.diskImageDir[1] = s.tapeImageDir = dir;
    s.diskImageName[0] = "deleted.img";
    s.diskImageName[1] = "d1.img";
    s.tapeImageName = "t.k7";
    reloadAllMedia();
    EXPECT_EQ(s.diskImageName[0], "");
    EXPECT_EQ(machine.diskImageSize[1], 10);
    EXPECT_EQ(machine.tapeLoaded, 1);
    machine.tapeLoaded = 0;

    writeConfigFile();
    std::ifstream in(dir + "qorva.ini", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), {});
    // Drive 0 keeps its directory but has no name, so its string is the bare folder; drive 1's
    // directory and name are joined. A NUL ends both, and a surviving "deleted.img" would break
    // the match right after the first folder.
    const std::string strings = dir + '\0' + dir + "d1.img" + '\0';
    EXPECT_EQ(saved.substr(32, strings.size()), strings);
}
} // namespace
