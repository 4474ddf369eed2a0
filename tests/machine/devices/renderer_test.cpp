#include <algorithm>
#include <string>

#include "machine/devices/crtc6845.h"
#include "machine/display.h"
#include "machine/machine_fixture.h"

namespace {

constexpr uint32_t OLD = 0x123456; // what the frame held before
constexpr uint32_t BG = 0x202030;
constexpr uint32_t FG = 0x00FF00;

// 'A' drawn in 11 lines; 'B' is solid, so glyph lines past 15 of 'A' show as solid.
const char* const glyphA[11] = {"...##...", "..#..#..", ".#....#.", ".#....#.",
                                ".######.", ".#....#.", ".#....#.", ".#....#.",
                                "........", "#......#", "##....##"};

uint8_t testFont[4096];

class Renderer : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        std::fill(std::begin(testFont), std::end(testFont), 0);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 8; ++x)
                if (glyphA[y][x] == '#') testFont[16 * 'A' + y] |= uint8_t(0x80 >> x);
        std::fill(testFont + 16 * 'B', testFont + 16 * 'B' + 16, 0xFF);
        std::fill(testFont + 16 * 0xFF, testFont + 4096, 0xFF);
        machine.fontImage = testFont;
        std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), OLD);
        setPalette();
        setCrtc(4, 27);
        setCrtc(9, 10);
        setCrtc(14, 0x0F); // cursor out of the way at $FFF
        setCrtc(15, 0xFF);
    }
    static uint32_t pixel(int x, int y) { return machine.frameBuffer[y * FRAME_WIDTH + x]; }
    // One cell line as text: '#' foreground, '.' background, '?' untouched or other.
    static std::string cellLine(int column, int row, int lines, int y) {
        std::string text;
        for (int x = 0; x < 8; ++x) {
            const uint32_t p = pixel(16 + 8 * column + x, lines * (row + 1) + y);
            text += p == FG ? '#' : p == BG ? '.' : '?';
        }
        return text;
    }
};

TEST_F(Renderer, GlyphLandsOnItsCellAndNowhereElse) {
    machine.videoRam[80 * 2 + 5] = 'A';
    renderRow(2);
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(cellLine(5, 2, 11, y), glyphA[y]) << "line " << y;
    // Cell origin x = 16 + 8 * 5, y = 11 * 3; everything around it is untouched.
    EXPECT_EQ(pixel(55, 33), OLD);
    EXPECT_EQ(pixel(64, 33), OLD);
    EXPECT_EQ(pixel(56, 32), OLD);
    EXPECT_EQ(pixel(56, 44), OLD);
    EXPECT_EQ(pixel(16, 33), OLD); // a zero cell is skipped
}

TEST_F(Renderer, CellHeightFollowsR9UpTo20Lines) {
    const struct {
        int r9;
        int lines;
        const char* lastLine; // cell line lines - 1
    } cases[] = {
        {0, 1, "...##..."},    {10, 11, "##....##"},
        {15, 16, "........"},  {19, 20, "########"}, // lines 16-19 come from the following glyph
        {200, 20, "########"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r9);
        std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), OLD);
        setCrtc(9, c.r9);
        machine.videoRam[0] = 'A';
        renderRow(0);
        EXPECT_EQ(cellLine(0, 0, c.lines, 0), glyphA[0]);
        EXPECT_EQ(cellLine(0, 0, c.lines, c.lines - 1), c.lastLine);
        EXPECT_EQ(pixel(16, c.lines - 1), OLD); // above the first row
        EXPECT_EQ(pixel(16, 2 * c.lines), OLD); // below the cell
    }
}

TEST_F(Renderer, LastCharacterHasBlankLinesPast15) {
    setCrtc(9, 19);
    machine.videoRam[0] = 0xFF;
    renderRow(0);
    EXPECT_EQ(cellLine(0, 0, 20, 15), "########");
    for (int y = 16; y < 20; ++y)
        EXPECT_EQ(cellLine(0, 0, 20, y), "........");
}

TEST_F(Renderer, CursorModes) {
    // Per line: 'g' the glyph's line, 'F' all foreground, 'B' all background.
    const struct {
        int r10, r11, phase;
        const char* lines;
    } cases[] = {
        {0x02, 5, 0, "ggFFFgggggg"},  // steady: lines 2 to 4, line R11 itself not filled
        {0x22, 5, 0, "ggBBBgggggg"},  // mode 1 blanks the lines instead
        {0x20, 11, 0, "BBBBBBBBBBB"}, // mode 1 over the whole cell hides the character
        {0x60, 8, 0, "FFFFFFFFggg"},  // blinking, first phase
        {0x60, 8, 1, "ggggggggggg"},  // blinking, second phase: no cursor
        {0x40, 8, 1, "ggggggggggg"},  // mode 2 blinks like mode 3
        {0x00, 31, 1, "FFFFFFFFFFF"}, // the end stops at the cell height
        {0x06, 3, 0, "ggggggggggg"},  // start after end: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r10) + "/" + std::to_string(c.r11));
        setCrtc(10, c.r10);
        setCrtc(11, c.r11);
        setCrtc(14, 0);
        setCrtc(15, 7);
        machine.blinkPhase = c.phase;
        machine.videoRam[7] = 'A';
        renderRow(0);
        for (int y = 0; y < 11; ++y) {
            const std::string expected = c.lines[y] == 'F'   ? "########"
                                         : c.lines[y] == 'B' ? "........"
                                                             : glyphA[y];
            EXPECT_EQ(cellLine(7, 0, 11, y), expected) << "line " << y;
        }
    }
}

TEST_F(Renderer, ZeroCellIsDrawnOnlyUnderTheCursorAndKeepsItsPixels) {
    setCrtc(10, 0x00);
    setCrtc(11, 11);
    setCrtc(12, 0x01); // row 0 starts at $100
    setCrtc(13, 0x00);
    setCrtc(14, 0xF1); // the cursor address keeps 12 bits: $123, column $23
    setCrtc(15, 0x23);
    renderRow(0);
    EXPECT_EQ(cellLine(0x23, 0, 11, 0), "########");
    EXPECT_EQ(cellLine(0x23, 0, 11, 10), "########");
    EXPECT_EQ(pixel(16 + 8 * 0x22, 11), OLD);

    setCrtc(15, 0x24); // the cursor moves on; the old cell is not redrawn
    renderRow(0);
    EXPECT_EQ(cellLine(0x23, 0, 11, 5), "########");
    EXPECT_EQ(cellLine(0x24, 0, 11, 5), "########");

    // A cell above $FF whose low byte is zero is not empty: it shows glyph 0.
    machine.videoRam[0x105] = 0x100;
    renderRow(0);
    EXPECT_EQ(cellLine(5, 0, 11, 0), "........");
}

TEST_F(Renderer, StartAddressWrapsAroundVideoRam) {
    setCrtc(12, 0x0F);
    setCrtc(13, 0xF0);
    machine.videoRam[0xFF0] = 'A';
    machine.videoRam[0xFFF] = 'B';
    machine.videoRam[0x000] = 'B';
    machine.videoRam[0x040] = 'A'; // row 1 starts at $FF0 + 80, wrapped
    renderRow(0);
    renderRow(1);
    EXPECT_EQ(cellLine(0, 0, 11, 0), glyphA[0]);
    EXPECT_EQ(cellLine(15, 0, 11, 0), "########");
    EXPECT_EQ(cellLine(16, 0, 11, 0), "########");
    EXPECT_EQ(cellLine(0, 1, 11, 0), glyphA[0]);
}

TEST_F(Renderer, RowsThatWouldReachTheLastLineAreDropped) {
    std::fill(std::begin(machine.videoRam), std::end(machine.videoRam), uint32_t('B'));
    const struct {
        int r9, r4, row;
        bool drawn;
    } cases[] = {
        {10, 27, 27, true},  // lines 308 to 318
        {12, 23, 22, true},  // lines 299 to 311
        {12, 23, 23, false}, // would start at 312 and end past 319
        {0, 2, 3, true},     // one past the frame's rows is still drawn
        {0, 2, 4, false},    // beyond that nothing
        {10, 27, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r9) + "/" + std::to_string(c.row));
        std::fill(std::begin(machine.frameBuffer), std::end(machine.frameBuffer), OLD);
        setCrtc(9, c.r9);
        setCrtc(4, c.r4);
        renderRow(c.row);
        const int lines = c.r9 + 1;
        const bool drawn =
            std::any_of(std::begin(machine.frameBuffer), std::end(machine.frameBuffer),
                        [](uint32_t p) { return p != OLD; });
        EXPECT_EQ(drawn, c.drawn);
        if (c.drawn) {
            EXPECT_EQ(pixel(16, lines * (c.row + 1)), FG);
        }
        EXPECT_EQ(pixel(16, FRAME_HEIGHT - 1), OLD);
    }
}

TEST_F(Renderer, PaletteFollowsTheDisplayColour) {
    const struct {
        int color;
        uint32_t normal, second;
    } cases[] = {{0, 0x00FF00, 0x00BF00},
                 {1, 0xFFFFFF, 0xBFBFBF},
                 {2, 0xFFDF00, 0xBFBFBF},
                 {7, 0xFFFFFF, 0xBFBFBF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        machine.settings.displayColor = c.color;
        setPalette();
        EXPECT_EQ(machine.palette[0], BG);
        EXPECT_EQ(machine.palette[1], c.normal);
        EXPECT_EQ(machine.palette[2], c.second);
        EXPECT_EQ(machine.palette[3], 0u);
    }
}

TEST_F(Renderer, ClearPaintsStartupGreyAndRedrawRendersEveryRow) {
    clearAndPresent();
    EXPECT_TRUE(std::all_of(std::begin(machine.frameBuffer), std::end(machine.frameBuffer),
                            [](uint32_t p) { return p == 0x202020u; }));
    EXPECT_EQ(hostRecord.presents, 1);

    setCrtc(4, 3);
    machine.videoRam[0] = 'B';
    machine.videoRam[3 * 80 + 79] = 'B';
    machine.videoRam[4 * 80] = 'B'; // past the frame's rows
    redrawAndPresent();
    EXPECT_EQ(cellLine(0, 0, 11, 0), "########");
    EXPECT_EQ(cellLine(79, 3, 11, 0), "########");
    EXPECT_EQ(pixel(16, 11 * 5), 0x202020u);
    EXPECT_EQ(hostRecord.presents, 2);
}

TEST_F(Renderer, BlinkToggles) {
    toggleBlink();
    EXPECT_EQ(machine.blinkPhase, 1);
    toggleBlink();
    EXPECT_EQ(machine.blinkPhase, 0);
}

} // namespace
