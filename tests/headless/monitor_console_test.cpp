// The built-in monitor booted headless: its screen, its console and its memory commands.
#include "monitor_fixture.h"

#include <algorithm>

#include "machine/builtin_font.h"
#include "machine/crtc_renderer.h"
#include "machine/memory_map.h"

namespace {

TEST_F(MonitorTest, BootShowsBannerAndPromptInVideoRamAndPixels) {
    boot();
    const std::vector<std::string> rows = lines();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "QORVA monitor 1.0");
    EXPECT_EQ(rows[1], "Type H for help");
    EXPECT_EQ(rows[2], ">");
    EXPECT_EQ(rowsPerFrame(), 25);

    // The 'Q' at row 0, column 0 is drawn from the built-in font in 12-line cells, one row
    // height below the top.
    const int lines = machine.crtcRegisters[9] + 1;
    ASSERT_EQ(lines, 12);
    for (int y = 0; y < lines; ++y) {
        const uint8_t glyph = builtinFont[16 * 'Q' + y];
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected =
                (glyph & (0x80 >> x)) ? machine.palette[1] : machine.palette[0];
            EXPECT_EQ(machine.frameBuffer[(lines + y) * FRAME_WIDTH + 16 + x], expected)
                << "line " << y << " pixel " << x;
        }
    }
    // The cursor waits after the prompt.
    EXPECT_EQ((machine.crtcRegisters[14] * 256 + machine.crtcRegisters[15]) & 0xFFF, 2 * 80 + 2);
}

struct CommandCase {
    const char* keys;
    const char* expected; // the start of a screen row the command must leave
};

class MonitorCommand : public MonitorTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MonitorCommand, LeavesItsLineOnScreen) {
    boot();
    run(GetParam().keys);
    const std::vector<std::string> rows = lines();
    const std::string expected = GetParam().expected;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
        return row.rfind(expected, 0) == 0;
    })) << screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MonitorCommand,
    ::testing::Values(
        CommandCase{"M 1000 12 34 41\rD 1000 1000\r",
                    "1000  12 34 41 00 00 00 00 00 00 00 00 00 00 00 00 00  .4A............."},
        CommandCase{"m 1000 7e\rdump 1000 1000\r", // lower case and whole words
                    "1000  7E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ~..............."},
        CommandCase{"F 2000 2007 AA\rD 2000 2000\r",
                    "2000  AA AA AA AA AA AA AA AA 00 00 00 00 00 00 00 00  ................"},
        // Interactive change: a byte, an empty line (next address), then a dot to end.
        CommandCase{"M 3000\r55\r\r.\rD 3000 3000\r",
                    "3000  55 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  U..............."},
        // LDA #$2A, LDB #$07, RTS: the registers come back.
        CommandCase{"M 1000 86 2A C6 07 39\rG 1000\r", "A=2A B=07"},
        CommandCase{"XYZ\r", "Unknown command - type H for help"},
        CommandCase{"D0400\r", "Unknown command - type H for help"},
        CommandCase{"D 12345\r", "Bad argument - type H for help"},
        CommandCase{"M 1000 1FF\r", "Bad argument - type H for help"},
        CommandCase{"F 1000\r", "Bad argument - type H for help"},
        CommandCase{"G\r", "Bad argument - type H for help"},
        CommandCase{"D 2000 1000\r", "Bad range: the end is before the start"},
        CommandCase{"H\r", " S SAVE name start end  save memory to tape as NAME.BIN"},
        CommandCase{"?\r", " C CAT                  list the files on the tape"},
        CommandCase{"H X\r", "Bad argument - type H for help"},
        CommandCase{"?1\r", "Bad argument - type H for help"},
        CommandCase{"help  \r", " H HELP or ?            this list"}));

TEST_F(MonitorTest, BadByteListWritesNothing) {
    boot();
    run("M 1000 11 22 ZZ\r");
    EXPECT_TRUE(onScreen("Bad argument"));
    EXPECT_EQ(busRead(0x1000), 0);
    EXPECT_EQ(busRead(0x1001), 0);
}

TEST_F(MonitorTest, BackspaceEditsTheLine) {
    boot();
    run("M 1000 4\b42\rD 1000 1000\r");
    EXPECT_TRUE(onScreen("1000  42 00"));
}

TEST_F(MonitorTest, BackspaceAfterAWrappedLineErasesOnTheRowAbove) {
    boot();
    // A program prints 75 'x' and reads a line through GETLIN $F812, so the typed line wraps.
    run("M 1000 C6 4B 86 78 BD F8 00 5A 26 F8 BD F8 12 39\rG 1000\r"
        "abcdefghij\b\b\b\b\b\b\bXY");
    const std::vector<std::string> rows = lines();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), std::string(75, 'x') + "abcXY") << screenText();
}

TEST_F(MonitorTest, ScrollsByMovingTheStartAddressAcrossTheEndOfVideoRam) {
    boot();
    // 86 lines in all: 61 scrolls of 80 cells pass the end of the 4096-cell video RAM.
    run("M 1000 41\r" + std::string(80, '\r') + "D 1000 1000\r");
    const std::vector<std::string> rows = screenLines();
    ASSERT_EQ(rows.size(), 25u);
    for (int r = 0; r < 22; ++r)
        EXPECT_EQ(rows[r], ">") << "row " << r;
    EXPECT_EQ(rows[22], "> D 1000 1000");
    EXPECT_EQ(rows[23], "1000  41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  A...............");
    EXPECT_EQ(rows[24], ">");
    const int start = machine.crtcRegisters[12] * 256 + machine.crtcRegisters[13];
    EXPECT_EQ(start, 61 * 80 - 4096);
    const int cursor = (machine.crtcRegisters[14] * 256 + machine.crtcRegisters[15]) & 0xFFF;
    EXPECT_EQ(cursor, (start + 24 * 80 + 2) & 0xFFF);
}

TEST_F(MonitorTest, EscDuringAScrollLeavesNoStaleRow) {
    boot();
    // Enough dump lines that the rows coming into view hold text from 4096 cells before.
    std::string keys;
    for (int i = 0; i < 40; ++i)
        keys += "D 0 0\r";
    run(keys);
    run("D 0 FFFF\r", 20, 100);
    // Step to the moment a scroll has just moved the screen start, and reset there.
    auto start = [&] { return machine.crtcRegisters[12] * 256 + machine.crtcRegisters[13]; };
    const int before = start();
    for (int i = 0; i < 100000 && start() == before; ++i)
        runCycles(1);
    ASSERT_NE(start(), before);
    machineReset();
    run("");
    const std::vector<std::string> rows = screenLines();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[23], "Reset") << screenText();
    EXPECT_EQ(rows[24], ">");
}

TEST_F(MonitorTest, EscJustAfterTheLastColumnKeepsTheScreen) {
    boot();
    // A program prints 100 'x'; reset it the moment the 80th has moved the column to 80.
    run("M 1000 C6 64 86 78 BD F8 00 5A 26 F8 39\r");
    TypedInput input{"G 1000\r"};
    for (int i = 0; i < 1000000 && busRead(0xF105) != 80; ++i) {
        feedTypedText(input);
        runCycles(1);
    }
    ASSERT_EQ(busRead(0xF105), 80);
    machineReset();
    run("");
    const std::vector<std::string> rows = lines();
    ASSERT_EQ(rows.size(), 7u) << screenText();
    EXPECT_EQ(rows[3], "> G 1000");
    EXPECT_EQ(rows[4], std::string(80, 'x'));
    EXPECT_EQ(rows[5], "Reset");
    EXPECT_EQ(rows[6], ">");
}

TEST_F(MonitorTest, EscResetsTheProgramAndKeepsTheScreen) {
    boot();
    run("M 1000 41\r");
    run("\x1B"); // the Esc key: a program reset, then the character itself
    const std::vector<std::string> rows = lines();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "QORVA monitor 1.0");
    EXPECT_EQ(rows[rows.size() - 2], "Reset");
    EXPECT_EQ(rows.back(), ">");
}

} // namespace
