/*
 * Checks the BMP file that writeScreenshotBmp makes from the machine's frame buffer. The first
 * test plants marker pixels, saves to a temporary folder, then reads back the size, the header
 * fields and the places where the markers must land. The second expects -1 for a path whose folder
 * does not exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/machine_state.h"
#include "machine/screenshot_bmp.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    // The last byte is cast before the shift because 0x80 or more shifted by 24 does not fit a
    // signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(ScreenshotBmp, HeaderAndBottomUpDoubledLines) {
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i)
        machine.frameBuffer[i] = 0x202030;
    machine.frameBuffer[0] = 0x123456;                       // line 0, x 0
    machine.frameBuffer[319 * FRAME_WIDTH + 671] = 0xABCDEF; // line 319, last x
    machine.frameBuffer[100 * FRAME_WIDTH + 5] = 0x00FF00;   // line 100, x 5

    TempDir dir;
    ASSERT_EQ(writeScreenshotBmp(dir.file("shot.bmp")), 0);
    const std::vector<uint8_t> b = readFile(dir.file("shot.bmp"));

    // 54 header bytes + 672 * 640 pixels * 4 bytes.
    ASSERT_EQ(b.size(), 1720374u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const uint32_t header[][2] = {{2, 1720374}, {6, 0},  {10, 54}, {14, 40}, {18, 672}, {22, 640},
                                  {30, 0},      {34, 0}, {38, 0},  {42, 0},  {46, 0},   {50, 0}};
    for (const auto& field : header)
        EXPECT_EQ(word(b, field[0]), field[1]) << "offset " << field[0];
    EXPECT_EQ(b[26] | b[27] << 8, 1);
    EXPECT_EQ(b[28] | b[29] << 8, 32);

    auto pixel = [&](int fileRow, int x) { return word(b, 54 + (fileRow * 672 + x) * 4); };
    EXPECT_EQ(pixel(0, 671), 0xABCDEFu); // bottom row: line 319
    EXPECT_EQ(pixel(1, 671), 0xABCDEFu);
    EXPECT_EQ(pixel(638, 0), 0x123456u); // top rows: line 0
    EXPECT_EQ(pixel(639, 0), 0x123456u);
    EXPECT_EQ(pixel(2 * (319 - 100), 5), 0x00FF00u);
    EXPECT_EQ(pixel(2 * (319 - 100) + 1, 5), 0x00FF00u);
    EXPECT_EQ(b[54 + (638 * 672) * 4], 0x56); // blue first
}

TEST(ScreenshotBmp, UnwritablePathFails) {
    EXPECT_EQ(writeScreenshotBmp("/nonexistent-folder/shot.bmp"), -1);
}

} // namespace
