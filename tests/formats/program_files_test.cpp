// Program files: S-records and Intel HEX records with their counts, addresses and checksums,
// the monitor's K7 binary file, and reading each back.
#include <gtest/gtest.h>

#include "formats/program_files.h"
#include "support/k7_block.h"

namespace {

// Three bytes, LDA #1 and RTS, few enough to work out records and checksums by hand.
ProgramFile smallProgram() {
    ProgramFile program;
    program.segments.push_back({0x1000, {0x86, 0x01, 0x39}});
    program.start = 0x1000;
    return program;
}

// Segments with gaps, one crossing several records and one ending at $FFFF.
ProgramFile largeProgram() {
    ProgramFile program;
    std::vector<uint8_t> code(600);
    // Since 13 is odd, any 256 consecutive bytes are all different, so a lost, repeated or swapped
    // record changes the contents. Byte 0 is 5, byte 1 is 18, and byte 20 is 265, which wraps to
    // 9.
    for (size_t i = 0; i < code.size(); ++i)
        code[i] = uint8_t(i * 13 + 5);
    program.segments.push_back({0x0000, {0xAA}});
    program.segments.push_back({0x2000, code});
    // Two bytes at $FFFE fill the last two addresses, the furthest a segment can reach without
    // being refused.
    program.segments.push_back({0xFFFE, {0xF8, 0x00}});
    // Inside the second segment and not at the beginning of one, so a reader that merely took a
    // segment's address as the start would fail.
    program.start = 0x2010;
    return program;
}

TEST(ProgramFiles, SRecordsCountAddressAndChecksum) {
    // Sums by hand: S0 04+00+00+'T'(54) = 58, so A7; S1 06+10+00+86+01+39 = D6, so 29;
    // S9 03+10+00 = 13, so EC.
    EXPECT_EQ(writeSRecords(smallProgram(), "T"), "S004000054A7\n"
                                                  "S106100086013929\n"
                                                  "S9031000EC\n");
}

// The output has a data record and the end record; the start address $1000 appears in neither,
// unlike in the S9 record above.
TEST(ProgramFiles, IntelHexRecordsAndChecksum) {
    // 03+10+00+00+86+01+39 = D3; its two's complement is 2D.
    EXPECT_EQ(writeIntelHex(smallProgram()), ":031000008601392D\n:00000001FF\n");
}

TEST(ProgramFiles, K7BinaryIsTheMonitorsLayout) {
    // The name padded to 8 characters, the extension in 3, the kind $02, then the start address
    // with its high byte first: 14 bytes.
    std::vector<uint8_t> header = {'T', ' ', ' ', ' ', ' ',  ' ',  ' ',
                                   ' ', 'B', 'I', 'N', 0x02, 0x10, 0x00};
    std::vector<uint8_t> expected = k7Block(0x00, header);
    // The data block begins with its own load address, $1000, before the three program bytes. An
    // empty block of type $FF closes the file.
    for (const auto& block : {k7Block(0x01, {0x10, 0x00, 0x86, 0x01, 0x39}), k7Block(0xFF, {})})
        expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(writeK7Binary(smallProgram(), "t"), expected);
    // Letters become capitals, the hyphen a space, and the part from the dot is dropped; the
    // result is padded to 8 characters.
    EXPECT_EQ(k7Name("my-game.v2"), "MY GAME ");
}

TEST(ProgramFiles, EachFormatReadsBackWhatWasWritten) {
    const ProgramFile program = largeProgram();
    // Shared by all the reads below, so each reader has to replace the earlier contents. Appending
    // would give 6 segments instead of 3 at the second read.
    ProgramFile back;
    std::string error;
    auto same = [&](const char* what) {
        // Guards the indexing below. On failure it leaves the lambda, not the whole test.
        ASSERT_EQ(back.segments.size(), program.segments.size()) << what;
        for (size_t i = 0; i < program.segments.size(); ++i) {
            EXPECT_EQ(back.segments[i].address, program.segments[i].address) << what;
            // The 600 bytes were split over several records, and must come back joined as one
            // segment.
            EXPECT_EQ(back.segments[i].bytes, program.segments[i].bytes) << what;
        }
    };
    ASSERT_TRUE(readSRecords(writeSRecords(program, "LARGE"), back, error)) << error;
    same("S-records");
    EXPECT_EQ(back.start, 0x2010);
    ASSERT_TRUE(readIntelHex(writeIntelHex(program), back, error)) << error;
    // The start address is not compared here, because writeIntelHex puts none in its records.
    same("Intel HEX");
    ASSERT_TRUE(readK7Binary(writeK7Binary(program, "LARGE"), back, error)) << error;
    same("K7");
    EXPECT_EQ(back.start, 0x2010);
    // Records of other tools: CR LF line ends, lower-case digits, a start segment record.
    ASSERT_TRUE(
        readIntelHex(":031000008601392d\r\n:0400000300001234b3\r\n:00000001ff\r\n", back, error))
        << error;
    ASSERT_EQ(back.segments.size(), 1u);
    EXPECT_EQ(back.segments[0].bytes, (std::vector<uint8_t>{0x86, 0x01, 0x39}));
    // Comes from the type 03 record, whose segment is 0000 and offset 1234.
    EXPECT_EQ(back.start, 0x1234);
}

TEST(ProgramFiles, ReadersRefuseDamagedRecords) {
    const struct {
        ProgramFormat format;
        std::string text;
        const char* error;
    } cases[] = {
        {ProgramFormat::SRecords, "S106100086013928\n", "line 1: bad checksum"},
        {ProgramFormat::SRecords, "S0040000\nS107100086013929\n",
         "line 1: the record's length is wrong"},
        {ProgramFormat::SRecords, "S9031000EC\nhello\n", "line 2: not an S-record"},
        {ProgramFormat::SRecords, "S20501000000F9\n", "line 1: data beyond address $FFFF"},
        {ProgramFormat::SRecords, "S104FFFF00FD\nS105FFFF0000FC\n",
         "line 2: data beyond address $FFFF"},
        {ProgramFormat::SRecords, "", "no S-records"},
        {ProgramFormat::IntelHex, ":031000008601392C\n:00000001FF\n", "line 1: bad checksum"},
        {ProgramFormat::IntelHex, ":031000008601392D\n", "no end-of-file record"},
        {ProgramFormat::IntelHex, ":020000040001F9\n:00000001FF\n",
         "line 1: an address beyond $FFFF"},
        {ProgramFormat::IntelHex, ":02FFFF00000000\n:00000001FF\n",
         "line 1: data beyond address $FFFF"},
        {ProgramFormat::K7, "", "no binary file on the tape"},
    };
    for (const auto& c : cases) {
        ProgramFile out;
        std::string error;
        EXPECT_FALSE(readProgram(c.format, {c.text.begin(), c.text.end()}, out, error)) << c.text;
        // The whole message is compared, so a change of wording in a reader has to be made here
        // too.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The tape holds a text file of kind $00 followed by a binary one; the reader has to pass the
// first and return the second.
TEST(ProgramFiles, K7ReaderSkipsTextFilesAndChecksBlocks) {
    std::vector<uint8_t> text = {'N', 'O', 'T', 'E', 'S',  ' ',  ' ',
                                 ' ', 'B', 'A', 'S', 0x00, 0xFF, 0xFF};
    std::vector<uint8_t> tape = k7Block(0x00, text);
    for (const auto& block : {k7Block(0x01, {'h', 'i', '\r'}), k7Block(0xFF, {})})
        tape.insert(tape.end(), block.begin(), block.end());
    std::vector<uint8_t> binary = writeK7Binary(smallProgram(), "P");
    tape.insert(tape.end(), binary.begin(), binary.end());
    ProgramFile back;
    std::string error;
    ASSERT_TRUE(readK7Binary(tape, back, error)) << error;
    ASSERT_EQ(back.segments.size(), 1u);
    EXPECT_EQ(back.segments[0].address, 0x1000);
    EXPECT_EQ(back.segments[0].bytes, (std::vector<uint8_t>{0x86, 0x01, 0x39}));

    // One data byte changed: its block's checksum no longer holds.
    std::vector<uint8_t> damaged = binary;
    // That is 15 lead bytes, 4 bytes before the data, 14 of header data and 1 checksum: 34.
    const size_t dataBlock = 15 + 4 + 14 + 1; // past the header block
    // The last 2 steps over the load address, so the byte hit is $86, which becomes $87.
    damaged[dataBlock + 15 + 4 + 2] ^= 1;
    EXPECT_FALSE(readK7Binary(damaged, back, error));
    // Messages give the position after the lead bytes: 34 + 15 = 49.
    EXPECT_EQ(error, "bad checksum in the block at byte " + std::to_string(dataBlock + 15));
    // Cut inside the data block.
    damaged.assign(binary.begin(), binary.begin() + long(dataBlock + 22));
    // 22 bytes of the block remain: lead, the 4 bytes before the data, and 3 of its 5 data bytes.
    // The missing end is reported as such and not as a bad checksum.
    EXPECT_FALSE(readK7Binary(damaged, back, error));
    EXPECT_EQ(error, "the block at byte " + std::to_string(dataBlock + 15) + " is cut short");
}

// Capitals and small letters count alike, and other endings fall back to Raw. In the last case the
// dot belongs to the folder, so the file itself has no extension.
TEST(ProgramFiles, FormatFollowsTheExtension) {
    EXPECT_EQ(programFormatOf("a/game.S19"), ProgramFormat::SRecords);
    EXPECT_EQ(programFormatOf("game.srec"), ProgramFormat::SRecords);
    EXPECT_EQ(programFormatOf("game.hex"), ProgramFormat::IntelHex);
    EXPECT_EQ(programFormatOf("game.K7"), ProgramFormat::K7);
    EXPECT_EQ(programFormatOf("game.bin"), ProgramFormat::Raw);
    EXPECT_EQ(programFormatOf("dir.k7/game"), ProgramFormat::Raw);
}

} // namespace
