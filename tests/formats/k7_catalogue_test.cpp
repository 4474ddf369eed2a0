// The tape window's catalogue: the files a K7 tape holds and the block counter.
#include <gtest/gtest.h>

#include <string>

#include "formats/k7_catalogue.h"
#include "support/k7_block.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

void append(std::vector<uint8_t>& tape, const std::vector<uint8_t>& more) {
    tape.insert(tape.end(), more.begin(), more.end());
}

TEST(K7Catalogue, FilesWithTheirKindsAddressesAndPlaces) {
    std::vector<uint8_t> tape;
    // A text file, as the text conversion writes it.
    std::vector<uint8_t> header = bytesOf("NOTES   BAS");
    header.insert(header.end(), {0x00, 0xFF, 0xFF});
    append(tape, k7Block(0x00, header));
    append(tape, k7Block(0x01, bytesOf("10 A\r")));
    append(tape, k7Block(0xFF, {}));
    const size_t second = tape.size();
    // A binary file of two data blocks, at $1000-$1002 and $2000-$2000, starting at $1000.
    header = bytesOf("GAME    BIN");
    header.insert(header.end(), {0x02, 0x10, 0x00});
    append(tape, k7Block(0x00, header));
    append(tape, k7Block(0x01, {0x10, 0x00, 0x86, 0x2A, 0x39}));
    append(tape, k7Block(0x01, {0x20, 0x00, 0x12}));
    append(tape, k7Block(0xFF, {}));
    const size_t third = tape.size();
    // A file cut short: its header and half a block.
    header = bytesOf("CUT     BIN");
    header.insert(header.end(), {0x02, 0x30, 0x00});
    append(tape, k7Block(0x00, header));
    const std::vector<uint8_t> data = k7Block(0x01, {0x30, 0x00, 1, 2, 3});
    tape.insert(tape.end(), data.begin(), data.begin() + 20);

    const std::vector<K7File> files = k7Catalogue(tape.data(), tape.size());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "NOTES.BAS");
    EXPECT_EQ(files[0].kind, 0x00);
    EXPECT_EQ(files[0].start, -1);
    EXPECT_EQ(files[0].bytes, 5);
    EXPECT_EQ(files[0].position, 0);
    EXPECT_TRUE(files[0].complete);
    EXPECT_EQ(files[1].name, "GAME.BIN");
    EXPECT_EQ(files[1].start, 0x1000);
    EXPECT_EQ(files[1].first, 0x1000);
    EXPECT_EQ(files[1].last, 0x2000);
    EXPECT_EQ(files[1].bytes, 4);
    EXPECT_EQ(files[1].position, int(second));
    EXPECT_EQ(files[2].name, "CUT.BIN");
    EXPECT_EQ(files[2].position, int(third));
    EXPECT_FALSE(files[2].complete);
    EXPECT_EQ(files[2].first, -1);

    // The counter: blocks begun before a position, a $3C $5A inside data not counted.
    EXPECT_EQ(k7BlocksBefore(tape.data(), tape.size(), 0), 0);
    EXPECT_EQ(k7BlocksBefore(tape.data(), tape.size(), second), 3);
    EXPECT_EQ(k7BlocksBefore(tape.data(), tape.size(), second + 17), 4);
    EXPECT_EQ(k7BlocksBefore(tape.data(), tape.size(), tape.size()), 9);
    std::vector<uint8_t> tricky = k7Block(0x01, {0x3C, 0x5A, 0x3C, 0x5A});
    EXPECT_EQ(k7BlocksBefore(tricky.data(), tricky.size(), tricky.size()), 1);

    // Any bytes at all: no files, no crash.
    EXPECT_TRUE(k7Catalogue(nullptr, 0).empty());
    const std::vector<uint8_t> noise = {0x3C, 0x5A, 0x00, 0x01, 0x3C};
    EXPECT_TRUE(k7Catalogue(noise.data(), noise.size()).empty());
}

} // namespace
