/*
 * Writes the global machine's frame buffer to screenshot files and reads them back: a name ending
 * in .png gives a PNG, other names a bitmap, and an unwritable path gives -1. The tests of the two
 * formats paint the buffer first, and the PNG test compares the decoded pixels with that same
 * buffer, so nothing may draw in between.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <vector>

#include "headless/screenshot_file.h"
#include "machine/machine_state.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

void paintFrame() {
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; ++i)
        machine.frameBuffer[i] = 0x202030;
    // Three different colour bytes here and in the next mark make swapped channels show. The marks
    // sit in the first pixel and in column 671 of row 319, which fills the last two PNG lines, so
    // a shifted or cut picture shows too.
    machine.frameBuffer[0] = 0x123456;
    machine.frameBuffer[319 * FRAME_WIDTH + 671] = 0xABCDEF;
    machine.frameBuffer[100 * FRAME_WIDTH + 5] = 0x00FF00;
}

// The PNG decoded as 0xRRGGBB words, row by row; empty when it is not a readable PNG.
std::vector<uint32_t> decodePng(const std::string& path, unsigned& width, unsigned& height) {
    png_image image{};
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    width = image.width;
    height = image.height;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, so pixel i starts at byte 3 * i.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<uint32_t> words(rgb.size() / 3);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(rgb[3 * i]) << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    return words;
}

TEST(ScreenshotFile, NameEndingPngGivesAPngOfTheDoubledLines) {
    paintFrame();
    TempDir dir;
    for (const char* name : {"shot.png", "SHOT.Png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(writeScreenshotFile(dir.file(name)), 0);
        unsigned width = 0, height = 0;
        const std::vector<uint32_t> pixels = decodePng(dir.file(name), width, height);
        ASSERT_EQ(width, 672u);
        ASSERT_EQ(height, 640u);
        ASSERT_EQ(pixels.size(), 672u * 640u);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 672; ++x)
                ASSERT_EQ(pixels[size_t(y * 672 + x)],
                          machine.frameBuffer[(y / 2) * FRAME_WIDTH + x])
                    << x << "," << y;
    }
}

TEST(ScreenshotFile, OtherNamesGiveTheBitmap) {
    paintFrame();
    TempDir dir;
    // Only the ending with its dot counts, so .png in the middle or a bare png still gives a
    // bitmap.
    for (const char* name : {"shot.bmp", "shot", "shot.png.bmp", "png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(writeScreenshotFile(dir.file(name)), 0);
        const std::vector<uint8_t> bytes = readFile(dir.file(name));
        ASSERT_EQ(bytes.size(), 1720374u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
    }
}

TEST(ScreenshotFile, UnwritablePathFails) {
    EXPECT_EQ(writeScreenshotFile("/nonexistent-folder/shot.png"), -1);
    EXPECT_EQ(writeScreenshotFile("/nonexistent-folder/shot.bmp"), -1);
}

} // namespace
