/*
 * Tests the emulated cassette unit: how a file becomes a tape image, how the read and write traps
 * move through it, and how changes get back to disk. The tests work on the global machine state,
 * which the fixture resets and pairs with a recording host and a temporary folder. A typical test
 * loads a file, sets protection and position by hand, runs the traps, then checks image, settings
 * and notices. Images made from text are taken apart block by block, while K7 files are compared
 * as raw bytes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/latin1_text.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/media.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/k7_block.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "texts/text_ids.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The values step by 7 modulo 256, so neighbours differ and a byte taken from the wrong position
// shows up: index 36 gives 252, index 37 gives 3.
Bytes counting(int n) {
    Bytes bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[size_t(i)] = uint8_t(i * 7);
    return bytes;
}

// Copies just the recorded part. The buffer is tapeCapacity bytes long and ends in spare room, so
// comparing the whole vector would include bytes that are not on the tape.
Bytes tapeBytes() {
    return Bytes(machine.tapeImage.begin(), machine.tapeImage.begin() + machine.tapeLength);
}

struct Block {
    uint8_t type;
    Bytes data;
};

// Splits an image into blocks, checking each block's leader, sync and checksum.
std::vector<Block> parseBlocks(const Bytes& image) {
    std::vector<Block> blocks;
    size_t at = 0;
    while (at < image.size()) {
        EXPECT_LE(at + 19, image.size());
        // EXPECT records a failure but lets the function go on, so this break is what keeps the
        // header reads below from running past the end of a cut image.
        if (at + 19 > image.size()) break;
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(image[at + size_t(i)], 0x01);
        EXPECT_EQ(image[at + 15], 0x3C);
        EXPECT_EQ(image[at + 16], 0x5A);
        Block block{image[at + 17], {}};
        // The length byte counts the data plus 2 and wraps at 256. The cast undoes both: $05 gives
        // 3 data bytes, $02 gives none and $00 gives 254.
        size_t n = uint8_t(image[at + 18] - 2);
        at += 19;
        block.data.assign(image.begin() + long(at), image.begin() + long(at + n));
        at += n;
        // The checksum makes itself and the data bytes add up to 0 modulo 256; type and length
        // take no part. For the data $31 $30 $0D the sum is $6E, so the checksum is $92.
        unsigned sum = image[at++];
        for (uint8_t v : block.data)
            sum += v;
        EXPECT_EQ(sum % 256, 0u);
        blocks.push_back(block);
    }
    return blocks;
}

class Tape : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        resetMachine();
        installRecordingHost();
        machine.programDir = dir;
    }
    void TearDown() override {
        machine.tapeLoaded = 0; // nothing left for a later write-back
    }

    // Puts a file in the temporary folder and inserts it as the tape. The settings must name it
    // before loadTape runs, because loadTape finds the file through them; afterwards tapeImageName
    // may differ, since a text file gets a K7 name. A folder has to end in a slash, as it is
    // joined to the name as it stands.
    void load(const std::string& name, const Bytes& bytes, const std::string& folder = "") {
        writeFile(dir + folder + name, bytes);
        machine.settings.tapeImageDir = dir + folder;
        machine.settings.tapeImageName = name;
        loadTape();
    }
    // Runs one read trap. Success is told by PC having moved to the continue address, with the
    // byte in A; otherwise the result is -1, which cannot be mistaken for a byte.
    int readTrap() {
        machine.cpu.PC = TAPE_READ_ENTRY;
        tapeReadTrap();
        return machine.cpu.PC == TAPE_READ_CONTINUE ? machine.cpu.A : -1;
    }
    bool writeTrap(uint8_t v) {
        machine.cpu.PC = TAPE_WRITE_ENTRY;
        machine.cpu.A = v;
        tapeWriteTrap();
        return machine.cpu.PC == TAPE_WRITE_CONTINUE;
    }

    // Must come before dir: members are initialised in the order they are declared, and dir refers
    // to a string inside temp.
    TempDir temp;
    const std::string& dir = temp.path;
};

TEST_F(Tape, FourByteTextBecomesHeaderDataAndEndBlocks) {
    load("prog.txt", {'1', '0', 0x0D, 0x0A});

    // The length byte $10 stands for 14 data bytes, the 11 of the name field and $00 $FF $FF. They
    // sum to 1272, which is 248 modulo 256, hence the checksum $08.
    Bytes expected = k7Leader(0x00, 0x10);
    for (char c : std::string("PROG TX BAS"))
        expected.push_back(uint8_t(c));
    expected.insert(expected.end(), {0x00, 0xFF, 0xFF, 0x08});
    Bytes data = k7Leader(0x01, 0x05);
    data.insert(data.end(), {0x31, 0x30, 0x0D, 0x92});
    expected.insert(expected.end(), data.begin(), data.end());
    Bytes end = k7Leader(0xFF, 0x02);
    end.push_back(0x00);
    expected.insert(expected.end(), end.begin(), end.end());

    EXPECT_EQ(tapeBytes(), expected);
    EXPECT_EQ(machine.settings.tapeImageName, "prog.k7");
    // Room behind it for what programs write, as a K7 file gets.
    EXPECT_EQ(machine.tapeCapacity, machine.tapeLength + 4096);
    EXPECT_EQ(machine.tapeLoaded, 1);
    EXPECT_EQ(machine.tapeModified, 0);
    EXPECT_EQ(machine.tapePosition, 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "prog.k7")); // written only when changed
}

TEST_F(Tape, NameFieldComesFromTheTextFileName) {
    // In field the letters are upper-cased, dots and bytes above $7F become spaces, and eight
    // places are filled before BAS. From prog.txt come PROG, a space for the dot, TX and a space,
    // so the last letter of the extension is not used. In renamed the name is cut at the first
    // dot: my game.Txt.txt becomes my game.k7.
    struct Case {
        const char* file;
        const char* renamed;
        const char* field;
    } cases[] = {
        {"prog.txt", "prog.k7", "PROG TX BAS"},
        {"abcdefgh.txt", "abcdefgh.k7", "ABCDEFGHBAS"},
        {"a.txt", "a.k7", "A TX    BAS"},
        {"my game.Txt.txt", "my game.k7", "MY GAME BAS"},
        // Case by byte value, whatever the host's locale says about 'i' or bytes above $7F.
        {"mini\xC9.txt", "mini\xC9.k7", "MINI  TXBAS"},
        {"\xC3\x89t\xC3\x89.txt", "\xC3\x89t\xC3\x89.k7", "  T   TXBAS"},
    };
    std::setlocale(LC_ALL, ""); // as the GUI toolkit does at start
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        load(c.file, {'A'});
        EXPECT_EQ(machine.settings.tapeImageName, c.renamed);
        std::vector<Block> blocks = parseBlocks(tapeBytes());
        ASSERT_EQ(blocks.size(), 3u);
        EXPECT_EQ(std::string(blocks[0].data.begin(), blocks[0].data.begin() + 11), c.field);
    }
    std::setlocale(LC_ALL, "C");
}

TEST_F(Tape, TextIsSplitIntoBlocksOf254KeptBytes) {
    // dataBlocks lists the sizes of the data blocks alone. Empty text has none, leaving just the
    // header and end blocks; 300 line feeds become 300 carriage returns, split as 254 and 46.
    struct Case {
        const char* label;
        Bytes text;
        std::vector<size_t> dataBlocks;
    } cases[] = {
        {"empty", {}, {}},
        {"only line feeds", Bytes(300, 0x0A), {254, 46}},
        {"254 bytes", Bytes(254, 'x'), {254}},
        {"255 bytes", Bytes(255, 'x'), {254, 1}},
        {"NUL bytes are kept", Bytes(3, 0x00), {3}},
        {"CR LF ends become CR", {'a', 0x0D, 0x0A, 'b', 0x0D, 0x0A}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load("t.txt", c.text);
        std::vector<Block> blocks = parseBlocks(tapeBytes());
        ASSERT_EQ(blocks.size(), c.dataBlocks.size() + 2);
        EXPECT_EQ(blocks.front().type, 0x00);
        EXPECT_EQ(blocks.back().type, 0xFF);
        for (size_t i = 0; i < c.dataBlocks.size(); ++i) {
            EXPECT_EQ(blocks[i + 1].type, 0x01);
            EXPECT_EQ(blocks[i + 1].data.size(), c.dataBlocks[i]);
        }
    }
    // A full block's length byte wraps to $00; the 255th byte gets a block of length $03.
    load("t.txt", Bytes(255, 'x'));
    Bytes image = tapeBytes();
    // The header block takes 34 bytes (19 before the data, 14 of data, 1 checksum), and the length
    // byte is at offset 18 of a block. The second data block starts 19 + 254 + 1 bytes later, at
    // 308.
    EXPECT_EQ(image[34 + 18], 0x00);
    EXPECT_EQ(image[34 + 19 + 254 + 1 + 18], 0x03);
}

// A text of megabytes is converted straight into an image made once at its size, as a K7 file
// of that size gets: no image grown by doubling to twice what it holds.
TEST_F(Tape, ALargeTextIsMadeAtItsOwnSize) {
    std::string text;
    for (int line = 0; text.size() < 3u << 20; ++line)
        text += std::to_string(line) + " PRINT \"\xC3\xA9T\xC3\xA9\"\n";
    load("big.txt", Bytes(text.begin(), text.end()));
    ASSERT_EQ(machine.tapeLoaded, 1);
    const std::string lines = latin1LinesFromHostText(text);
    const size_t blocks = (lines.size() + 253) / 254;
    // 34 bytes of header block, 20 bytes of framing for each data block and 20 for the end block.
    // A text of 255 kept bytes would give 34 + 255 + 40 + 20 = 349.
    EXPECT_EQ(size_t(machine.tapeLength), 34 + lines.size() + 20 * blocks + 20);
    EXPECT_EQ(machine.tapeCapacity, machine.tapeLength + 4096);
    EXPECT_EQ(machine.tapeImage.size(), size_t(machine.tapeCapacity));
    const std::vector<Block> parsed = parseBlocks(tapeBytes());
    ASSERT_EQ(parsed.size(), blocks + 2);
    std::string kept;
    for (size_t i = 1; i + 1 < parsed.size(); ++i)
        kept.append(parsed[i].data.begin(), parsed[i].data.end());
    EXPECT_TRUE(kept == lines);
}

// The bytes the data blocks carry for a text file made on the host.
TEST_F(Tape, HostTextBecomesTheMachinesLinesAndLatin1) {
    struct Case {
        const char* label;
        std::string text;
        // The expected bytes. A character outside Latin-1 gives one question mark however many
        // bytes it takes, and one invalid UTF-8 sequence anywhere makes the whole text stay as it
        // is. The euro case is written as two literals because its last hex escape would otherwise
        // swallow the 5 after it; the NUL case needs an explicit length because a C string would
        // end at the NUL.
        std::string kept;
    } cases[] = {
        {"LF ends a line", "a\nb\n", "a\rb\r"},
        {"CR LF as before", "a\r\nb\r\n", "a\rb\r"},
        {"CR alone", "a\rb", "a\rb"},
        {"LF CR is two ends", "a\n\rb", "a\r\rb"},
        {"CR CR LF", "\r\r\n", "\r\r"},
        {"leading LF", "\nx", "\rx"},
        {"UTF-8 to Latin-1", "\xC3\xA9t\xC3\xA9 \xC2\xA0\xC3\xBF\n", "\xE9t\xE9 \xA0\xFF\r"},
        {"beyond Latin-1",
         "\xE2\x82\xAC"
         "5 \xF0\x9F\x98\x80",
         "?5 ?"},
        {"byte-order mark dropped", "\xEF\xBB\xBFok", "ok"},
        {"Latin-1 file kept", "\xE9t\xE9\n", "\xE9t\xE9\r"},
        {"one bad byte keeps all", "\xC3\xA9\xFF", "\xC3\xA9\xFF"},
        {"overlong form", "\xC0\xAF", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"cut at the end", "a\xC3", "a\xC3"},
        {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load("t.txt", Bytes(c.text.begin(), c.text.end()));
        std::vector<Block> blocks = parseBlocks(tapeBytes());
        std::string kept;
        // Skips the header and end blocks. Written as i + 1 < size, the bound also holds when
        // parsing found nothing; size - 1 would wrap round to a huge unsigned number.
        for (size_t i = 1; i + 1 < blocks.size(); ++i)
            kept.append(blocks[i].data.begin(), blocks[i].data.end());
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(Tape, OnlyTheFileNameDecidesThatATapeIsText) {
    const Bytes k7 = counting(40);
    // A folder that ends in .txt, to show that the extension is taken from the file name and not
    // from the whole path.
    std::filesystem::create_directory(dir + "x.txt");
    load("tape.k7", k7, "x.txt/");
    EXPECT_EQ(tapeBytes(), k7);
    EXPECT_EQ(machine.settings.tapeImageName, "tape.k7");

    load("game.TXT", k7); // upper-case extension: a K7 image
    EXPECT_EQ(tapeBytes(), k7);
    EXPECT_EQ(machine.settings.tapeImageName, "game.TXT");
    EXPECT_EQ(machine.tapeCapacity, 40 + 4096);
}

TEST_F(Tape, ReadsToTheEndThenPostsEndOfTapeOnce) {
    const Bytes k7 = counting(1000);
    load("t.k7", k7);
    hostRecord.statusWrites = 0;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(readTrap(), k7[size_t(i)]) << i;
    EXPECT_EQ(hostRecord.statusWrites, 1); // at position 512
    EXPECT_TRUE(hostRecord.notices.empty());

    EXPECT_EQ(readTrap(), -1);
    EXPECT_EQ(readTrap(), -1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_END_OF_TAPE});
    // The first failed read moved the position one past the end and the second left it there,
    // matching the single notice.
    EXPECT_EQ(machine.tapePosition, 1001);
}

TEST_F(Tape, EmptyAndTruncatedImagesLoadAsTheyAre) {
    // Neither length makes up a valid tape block, yet both load: a K7 image is taken as raw bytes.
    // With length 0 the very first read is already at the end.
    for (int length : {0, 25}) {
        SCOPED_TRACE(length);
        hostRecord.notices.clear();
        load("t.k7", counting(length));
        EXPECT_EQ(machine.tapeLoaded, 1);
        EXPECT_EQ(machine.tapeLength, length);
        for (int i = 0; i < length; ++i)
            readTrap();
        EXPECT_EQ(readTrap(), -1);
        EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_END_OF_TAPE});
    }
}

TEST_F(Tape, TrapsThatCannotWorkLeavePcAtTheEntry) {
    load("t.k7", counting(10));
    struct Case {
        const char* label;
        int connected, loaded, protect;
        std::vector<int> notices;
    } cases[] = {
        {"unit disconnected", 0, 1, 0, {}},
        {"no tape", 1, 0, 0, {}},
        {"write protected", 1, 1, 1, {NOTICE_TAPE_PROTECTED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        hostRecord.notices.clear();
        machine.settings.tapeUnitConnected = c.connected;
        machine.tapeLoaded = c.loaded;
        machine.settings.tapeWriteProtect = c.protect;
        EXPECT_FALSE(writeTrap(0x55));
        EXPECT_FALSE(writeTrap(0x55));
        EXPECT_EQ(machine.cpu.PC, TAPE_WRITE_ENTRY);
        EXPECT_EQ(hostRecord.notices, c.notices);
        EXPECT_EQ(machine.tapeModified, 0);
        if (c.protect) continue;
        EXPECT_EQ(readTrap(), -1);
        EXPECT_EQ(machine.cpu.PC, TAPE_READ_ENTRY);
    }
    machine.tapeLoaded = 1;
    EXPECT_EQ(tapeBytes(), counting(10));
}

// The routine retries at every step: a box at each retry would come back as soon as it is
// closed, leaving no moment to press Esc. One notice a wait; a write that goes through or a
// reset ends the wait.
TEST_F(Tape, ARefusedWriteTellsOncePerWait) {
    struct Case {
        const char* label;
        int protect, position, notice;
    } cases[] = {
        {"write protected", 1, 10, NOTICE_TAPE_PROTECTED},
        {"full", 0, TAPE_IMAGE_LIMIT, NOTICE_TAPE_FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load("t.k7", counting(10));
        hostRecord.notices.clear();
        // Sets up the refusal afresh on each use, since the successful write in between needs
        // protection off and a position that fits. Three tries must add a single notice.
        const auto refuse = [&] {
            machine.settings.tapeWriteProtect = c.protect;
            machine.tapePosition = c.position;
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(writeTrap(0x55));
        };
        refuse();
        EXPECT_EQ(hostRecord.notices, std::vector<int>{c.notice});
        machineReset();
        refuse();
        EXPECT_EQ(hostRecord.notices, std::vector<int>(2, c.notice));
        machine.settings.tapeWriteProtect = 0;
        machine.tapePosition = 10;
        EXPECT_TRUE(writeTrap(0x55));
        refuse();
        EXPECT_EQ(hostRecord.notices, std::vector<int>(3, c.notice));
    }
}

TEST_F(Tape, WritesGrowTheImageByDoubling) {
    load("t.k7", counting(100));
    machine.settings.tapeWriteProtect = 0;
    machine.tapePosition = 100;
    // A 100-byte file gets room for 100 + 4096 = 4196 bytes, so these writes fill it exactly
    // without growing it. The next one has to double the buffer to 8392, while the length goes up
    // by one.
    for (int i = 0; i < 4096; ++i)
        ASSERT_TRUE(writeTrap(uint8_t(i)));
    EXPECT_EQ(machine.tapeCapacity, 4196);
    ASSERT_TRUE(writeTrap(0xEE));
    EXPECT_EQ(machine.tapeCapacity, 8392);
    EXPECT_EQ(machine.tapeLength, 4197);
    EXPECT_EQ(machine.tapeImage[4196], 0xEE);
    EXPECT_EQ(machine.tapeModified, 1);
}

TEST_F(Tape, WriteBackSavesAndTheNextLoadRewinds) {
    // A name close to the file system's 255-byte limit must be as savable as a short one.
    for (const std::string& name : {std::string("t.k7"), std::string(250, 'n') + ".k7"}) {
        SCOPED_TRACE(name.size());
        load(name, counting(600));
        machine.settings.tapeWriteProtect = 0;
        // Starts two bytes before the end: the first two writes replace bytes 598 and 599, the
        // other two extend the tape to 602.
        machine.tapePosition = 598;
        for (uint8_t v : {0xA1, 0xA2, 0xA3, 0xA4})
            ASSERT_TRUE(writeTrap(v));
        Bytes expected = counting(598);
        expected.insert(expected.end(), {0xA1, 0xA2, 0xA3, 0xA4});

        loadTape(); // a cold start: write back, then load again
        EXPECT_EQ(readFile(dir + name), expected);
        EXPECT_EQ(tapeBytes(), expected);
        EXPECT_EQ(machine.tapePosition, 0);
        EXPECT_EQ(machine.tapeModified, 0);
        EXPECT_TRUE(hostRecord.notices.empty());

        const auto written = std::filesystem::last_write_time(dir + name);
        saveAllMedia(); // unchanged since: nothing written
        EXPECT_EQ(std::filesystem::last_write_time(dir + name), written);
    }
}

TEST_F(Tape, ConvertedTextIsSavedUnderTheK7Name) {
    load("song.txt", {'A', 'B'});
    const Bytes converted = tapeBytes();
    machine.settings.tapeWriteProtect = 0;
    machine.tapePosition = machine.tapeLength;
    ASSERT_TRUE(writeTrap(0x42));
    saveAllMedia();
    Bytes expected = converted;
    expected.push_back(0x42);
    EXPECT_EQ(readFile(dir + "song.k7"), expected);
    EXPECT_EQ(readFile(dir + "song.txt"), (Bytes{'A', 'B'}));
}

TEST_F(Tape, FailedWriteBackKeepsTheOldFileAndTheChanges) {
    load("t.k7", counting(100));
    machine.settings.tapeWriteProtect = 0;
    machine.tapePosition = 100;
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(writeTrap(0x77));

    // A file size limit makes the save fail part-way, as a full disk would.
    {
        // The limit lasts as long as this object, so the inner block ends it before the later
        // saves that must succeed.
        FileSizeLimit limit(1000);
        writeBackTape();
    }

    EXPECT_EQ(readFile(dir + "t.k7"), counting(100));
    EXPECT_EQ(machine.tapeModified, 1);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_TAPE_NOT_SAVED});
    EXPECT_EQ(machine.noticeDetail, dir + "t.k7");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no leftovers

    // The folder gone: nothing can be created, the image stays modified.
    std::filesystem::rename(dir + "t.k7", dir + "kept.k7");
    machine.settings.tapeImageDir = dir + "gone/";
    hostRecord.notices.clear();
    // The image is kept instead of being replaced from a file, as its 3100 bytes have no copy on
    // disk yet.
    loadTape(); // a cold start: the unsaved tape stays in the unit, rewound
    EXPECT_EQ(machine.tapeModified, 1);
    EXPECT_EQ(machine.tapeLength, 3100);
    EXPECT_EQ(machine.tapePosition, 0);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_TAPE_NOT_SAVED});

    machine.settings.tapeImageDir = dir; // the next write-back tries again
    writeBackTape();
    EXPECT_EQ(machine.tapeModified, 0);
    EXPECT_EQ(readFile(dir + "t.k7").size(), 3100u);

    // A file the user made read-only is left alone (the superuser may write anything).
    if (geteuid() != 0) {
        ASSERT_TRUE(writeTrap(0x66));
        std::filesystem::permissions(dir + "t.k7", std::filesystem::perms::owner_read);
        hostRecord.notices.clear();
        writeBackTape();
        EXPECT_EQ(machine.tapeModified, 1);
        EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_TAPE_NOT_SAVED});
        EXPECT_EQ(readFile(dir + "t.k7").size(), 3100u);
    }
}

TEST_F(Tape, MissingOrFolderPathEmptiesTheName) {
    std::filesystem::create_directory(dir + "folder.k7");
    for (const char* name : {"missing.k7", "folder.k7", "missing.txt"}) {
        SCOPED_TRACE(name);
        machine.settings.tapeImageDir = dir + "sub/";
        machine.settings.tapeImageName = name;
        machine.tapeLoaded = 1;
        hostRecord.statusWrites = 0;
        loadTape();
        EXPECT_EQ(machine.tapeLoaded, 0);
        EXPECT_EQ(machine.settings.tapeImageDir, dir);
        EXPECT_EQ(machine.settings.tapeImageName, "");
        EXPECT_EQ(hostRecord.statusWrites, 1);
        EXPECT_TRUE(hostRecord.notices.empty());
    }
}

TEST_F(Tape, TooLargeFileIsRefusedWithANotice) {
    for (const char* name : {"huge.k7", "huge.txt"}) {
        SCOPED_TRACE(name);
        // A good tape goes in first, to show that it does not stay in the unit when the next file
        // is refused.
        load("small.k7", counting(10));
        hostRecord.notices.clear();
        const std::string path = dir + name;
        writeFile(path, {});
        std::filesystem::resize_file(path, TAPE_FILE_LIMIT + 1ull); // sparse, costs no space
        machine.settings.tapeImageName = name;
        loadTape();
        EXPECT_EQ(machine.tapeLoaded, 0);
        EXPECT_EQ(machine.settings.tapeImageName, name); // kept for a later try
        EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_TAPE_TOO_LARGE});
        EXPECT_EQ(machine.noticeDetail, path);
        EXPECT_EQ(readTrap(), -1);
        EXPECT_EQ(std::filesystem::file_size(path), TAPE_FILE_LIMIT + 1ull);
    }
}

TEST_F(Tape, WriteBeyondTheImageLimitIsRefused) {
    load("t.k7", counting(10));
    machine.settings.tapeWriteProtect = 0;
    machine.tapePosition = TAPE_IMAGE_LIMIT;
    EXPECT_FALSE(writeTrap(0x11));
    EXPECT_EQ(machine.cpu.PC, TAPE_WRITE_ENTRY);
    EXPECT_EQ(hostRecord.notices, std::vector<int>{NOTICE_TAPE_FULL});
    EXPECT_EQ(machine.tapeLength, 10);
    EXPECT_EQ(machine.tapeModified, 0);
}

TEST_F(Tape, DisconnectedUnitOrNoNameKeepsTheTapeInTheUnit) {
    load("t.k7", counting(10));
    // Moves the position to 1. A reload rewinds to 0, so finding 1 at the end proves that neither
    // loadTape call touched the tape.
    readTrap();
    machine.settings.tapeUnitConnected = 0;
    loadTape();
    machine.settings.tapeUnitConnected = 1;
    machine.settings.tapeImageName.clear();
    loadTape();
    EXPECT_EQ(machine.tapeLoaded, 1);
    EXPECT_EQ(machine.tapePosition, 1);
}
} // namespace
