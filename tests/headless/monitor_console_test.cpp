// The built-in monitor booted headless: its screen, its console and its memory commands.
#include "monitor_fixture.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "machine/builtin_font.h"
#include "machine/devices/crtc6845.h"
#include "machine/memory_map.h"

namespace {

std::string hex(uint8_t v) {
    const char digits[] = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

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
        CommandCase{"help  \r", " H HELP or ?            this list"},
        // Hex written with a $ in front.
        CommandCase{"M $1000 $41\rD $1000 1000\r",
                    "1000  41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  A..............."},
        CommandCase{"D $\r", "Bad argument - type H for help"},
        CommandCase{"D $$10\r", "Bad argument - type H for help"},
        // Writes that could only go nowhere or over the monitor are refused.
        CommandCase{"M 4000 00\r", "Refused: ROM or monitor RAM ($4000-$7FFF, $F100-$FFFF)"},
        CommandCase{"M 7FFF 00\r", "Refused: ROM or monitor RAM"},
        CommandCase{"M F0FF 00 00\r", "Refused: ROM or monitor RAM"},
        CommandCase{"M FFFE 00 00 00\r", "Refused: ROM or monitor RAM"}, // runs past $FFFF
        CommandCase{"F F000 F200 00\r", "Refused: ROM or monitor RAM"},
        CommandCase{"F 3000 9000 00\r", "Refused: ROM or monitor RAM"}, // across the ROM
        // Video RAM and the bytes around the refused ranges are the user's.
        CommandCase{"M 3FFF 11\rM 8000 22\rM F0FE 33\rD 3FF0 3FF0\r",
                    "3FF0  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 11"},
        CommandCase{"M E000 41\r", "AORVA monitor 1.0"}),
    // Named by the keys typed: letters and digits kept, "?" as Query and "$" as Hex, every other
    // run of characters one underscore.
    [](const ::testing::TestParamInfo<CommandCase>& info) {
        std::string name;
        bool gap = false;
        for (const char* k = info.param.keys; *k; ++k) {
            if (std::isalnum(static_cast<unsigned char>(*k)) || *k == '?' || *k == '$') {
                if (gap && !name.empty()) name += '_';
                name += *k == '?'   ? std::string("Query")
                        : *k == '$' ? std::string("Hex")
                                    : std::string(1, *k);
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    });

TEST_F(MonitorTest, BadByteListWritesNothing) {
    boot();
    run("M 1000 11 22 ZZ\r");
    EXPECT_TRUE(onScreen("Bad argument"));
    EXPECT_EQ(busRead(0x1000), 0);
    EXPECT_EQ(busRead(0x1001), 0);
}

TEST_F(MonitorTest, RefusedWritesChangeNothing) {
    boot();
    const uint8_t rom = busRead(0x4000);
    run("F 3FF0 4000 AA\rM 3FFE 11 22 33\rM 3000\r\r\r\r\r\r\r\r\r\r\r");
    EXPECT_EQ(busRead(0x3FF0), 0);
    EXPECT_EQ(busRead(0x3FFE), 0);
    EXPECT_EQ(busRead(0x4000), rom);
    EXPECT_EQ(machine.bankedRam[0][0x4000], 0);
    EXPECT_EQ(machine.bankedRam[15][0x4000], 0);
    // One by one up to the ROM: the refusal is said and the same address asked again.
    run(".\rM 3FFF\r\r55\r.\r");
    EXPECT_TRUE(onScreen("4000 " + hex(rom) + " 55\nRefused: ROM or monitor RAM")) << screenText();
    EXPECT_EQ(lines().back(), ">");
}

TEST_F(MonitorTest, StepModeSaysBadByteAndStays) {
    boot();
    run("M 3000\rZZ\r12 1FF\r12\r.\r");
    const std::vector<std::string> rows = lines();
    const std::vector<std::string> expected = {"> M 3000",       "3000 00 ZZ", "Bad byte",
                                               "3000 00 12 1FF", "Bad byte",   "3000 00 12",
                                               "3001 00 .",      ">"};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(rows.end() - long(expected.size()), rows.end()), expected);
    EXPECT_EQ(busRead(0x3000), 0x12);
    EXPECT_EQ(busRead(0x3001), 0x00);
}

// A line is kept up to a full screen row; a longer one is refused whole, never cut.
TEST_F(MonitorTest, LineLongerThanARowIsRefused) {
    std::string line = "M 2000";
    for (int i = 0; i < 24; ++i)
        line += " 5" + std::string(1, char('0' + i % 10));
    ASSERT_EQ(line.size(), 78u);
    struct Case {
        std::string keys;
        bool kept;
        uint8_t last; // at $2018, after the 24 bytes of the line
    } cases[] = {
        {line + "  \r", true, 0},         // 80 characters
        {line + "   \r", false, 0},       // 81
        {line + " 5X\b\r", true, 0x05},   // 81, then one erased: the 80 kept are whole
        {line + " 53 54 55\r", false, 0}, // the last byte is never cut to 05
        {"M 2000" + std::string(200, ' ') + "41\r", false, 0},
        {"M 2000 " + std::string(300, '4') + "\r", false, 0}, // more keys than the count holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        boot();
        run(c.keys);
        EXPECT_EQ(busRead(0x2000), c.kept ? 0x50 : 0x00);
        EXPECT_EQ(busRead(0x2017), c.kept ? 0x53 : 0x00);
        EXPECT_EQ(busRead(0x2018), c.last);
        EXPECT_EQ(onScreen("Line too long\n>"), !c.kept) << screenText();
        EXPECT_EQ(lines().back(), ">");
        coldStart();
    }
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
