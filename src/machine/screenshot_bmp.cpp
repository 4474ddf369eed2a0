/*
 * Builds a complete bitmap in memory, the 54 header bytes and then the pixel rows from the
 * machine's frame buffer, and hands it to the atomic writer in one piece.
 */
#include "machine/screenshot_bmp.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "machine/machine_state.h"
#include "support/atomic_write.h"

namespace {

constexpr int HEADER_BYTES = 54;
constexpr int BITMAP_HEIGHT = 2 * FRAME_HEIGHT;
// 54 + 672 * 640 * 4 = 1720374 bytes. Rows of four-byte pixels are already multiples of four, so
// they need no padding.
constexpr uint32_t FILE_BYTES = HEADER_BYTES + uint32_t(FRAME_WIDTH) * BITMAP_HEIGHT * 4;

void put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(v >> (8 * i));
}

} // namespace

int writeScreenshotBmp(const std::string& path) {
    uint8_t header[HEADER_BYTES] = {};
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, FILE_BYTES);
    put32(header + 10, HEADER_BYTES);
    // The size of the info header that starts here. Fields not set stay zero, which for the
    // compression field means plain pixels.
    put32(header + 14, 40);
    put32(header + 18, FRAME_WIDTH);
    put32(header + 22, BITMAP_HEIGHT); // positive: rows bottom-up
    put16(header + 26, 1);
    put16(header + 28, 32);

    // Built whole, then written atomically: a failed write keeps the old picture.
    std::vector<uint8_t> bytes(header, header + sizeof header);
    bytes.reserve(FILE_BYTES);

    // Bottom-up, each line twice; pixels as blue, green, red, 0 (the word in little-endian).
    uint8_t line[FRAME_WIDTH * 4];
    for (int y = FRAME_HEIGHT - 1; y >= 0; --y) {
        const uint32_t* pixels = machine.frameBuffer + y * FRAME_WIDTH;
        for (int x = 0; x < FRAME_WIDTH; ++x)
            put32(line + 4 * x, pixels[x]);
        bytes.insert(bytes.end(), line, line + sizeof line);
        bytes.insert(bytes.end(), line, line + sizeof line);
    }
    return writeFileAtomically(path, bytes.data(), bytes.size()) ? 0 : -1;
}
