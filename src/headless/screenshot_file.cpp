/*
 * Turns the machine's frame buffer into an RGB picture of double height, has libpng encode it in
 * memory and hands the bytes to the atomic file writer. The name's ending chooses between this
 * path and the bitmap writer, and both report through the same int result.
 */
#include "headless/screenshot_file.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "machine/machine_state.h"
#include "machine/screenshot_bmp.h"
#include "support/atomic_write.h"

namespace {

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return end == ".png";
}

} // namespace

int writeScreenshotPng(const std::string& path) {
    constexpr int HEIGHT = 2 * FRAME_HEIGHT;
    constexpr size_t STRIDE = size_t(FRAME_WIDTH) * 3;
    std::vector<uint8_t> pixels(STRIDE * HEIGHT);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        uint8_t* line = pixels.data() + STRIDE * size_t(2 * y);
        const uint32_t* frame = machine.frameBuffer + y * FRAME_WIDTH;
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            // Red, green and blue come from bits 16-23, 8-15 and 0-7; the top byte is ignored.
            // 0x00112233 is stored as 11 22 33.
            line[3 * x] = uint8_t(frame[x] >> 16);
            line[3 * x + 1] = uint8_t(frame[x] >> 8);
            line[3 * x + 2] = uint8_t(frame[x]);
        }
        std::copy(line, line + STRIDE, line + STRIDE);
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = FRAME_WIDTH;
    image.height = HEIGHT;
    image.format = PNG_FORMAT_RGB;
    // Encoded in memory, then written atomically: a failed write keeps the old picture.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // With no output buffer libpng only reports the size needed, which must be known before the
    // vector is sized.
    bool ok = png_image_write_get_memory_size(image, size, 0, pixels.data(), png_int_32(STRIDE),
                                              nullptr) != 0;
    if (ok) {
        bytes.resize(size);
        ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(),
                                       png_int_32(STRIDE), nullptr) != 0;
    }
    png_image_free(&image);
    if (!ok) return -1;
    // The second call set `size` to the bytes really written, so that is the length to save.
    return writeFileAtomically(path, bytes.data(), size) ? 0 : -1;
}

int writeScreenshotFile(const std::string& path) {
    return endsWithPng(path) ? writeScreenshotPng(path) : writeScreenshotBmp(path);
}
