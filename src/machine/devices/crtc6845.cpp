#include "machine/devices/crtc6845.h"

#include <algorithm>
#include <cstring>

#include "machine/builtin_font.h"
#include "machine/machine_state.h"

namespace {

constexpr int COLUMNS = 80;
constexpr int BORDER_X = 16;
constexpr int MAX_CELL_LINES = 20;
constexpr int FONT_BYTES = 4096;

int reg(int r) {
    return machine.crtcRegisters[r];
}

// Line y of glyph v. Lines 16-19 belong to the next glyph; character $FF has none, so its
// lines past 15 are blank.
uint8_t glyphLine(const uint8_t* font, int v, int y) {
    const int offset = 16 * v + y;
    return offset < FONT_BYTES ? font[offset] : 0;
}

// Every 8-pixel line pattern in the two colours, so a cell line is one 32-byte copy. Rebuilt
// only when the palette's colours change.
struct LinePatterns {
    uint32_t background = 0, foreground = 0;
    bool built = false;
    alignas(32) uint32_t pixels[256][8];
};
LinePatterns patterns;

const LinePatterns& linePatterns(uint32_t background, uint32_t foreground) {
    if (!patterns.built || patterns.background != background || patterns.foreground != foreground) {
        for (int bits = 0; bits < 256; ++bits)
            for (int x = 0; x < 8; ++x)
                patterns.pixels[bits][x] = (bits & (0x80 >> x)) ? foreground : background;
        patterns.background = background;
        patterns.foreground = foreground;
        patterns.built = true;
    }
    return patterns;
}

} // namespace

int rowsPerFrame() {
    return (reg(4) & 0x7F) + 1;
}

void renderRow(int row) {
    if (row < 0 || row > rowsPerFrame()) return;
    int lines = reg(9) + 1;
    if (lines > MAX_CELL_LINES) lines = MAX_CELL_LINES;

    const int start = reg(12) * 256 + reg(13) + COLUMNS * row;
    const int cursor = (reg(14) * 256 + reg(15)) & 0xFFF;
    const int y0 = lines * (row + 1);
    // A cell whose last line would reach the frame's last line or beyond is dropped whole;
    // the whole row shares its height, so one test covers every cell of it.
    if (y0 * FRAME_WIDTH + BORDER_X + 8 * (COLUMNS - 1) > FRAME_WIDTH * (FRAME_HEIGHT - lines) - 1)
        return;

    // Before the first font load the built-in one stands in.
    const uint8_t* font = machine.fontImage ? machine.fontImage : builtinFont;
    const LinePatterns& lines8 = linePatterns(machine.palette[0], machine.palette[1]);
    uint32_t* rowBase = machine.frameBuffer + y0 * FRAME_WIDTH + BORDER_X;

    for (int c = 0; c < COLUMNS; ++c) {
        const int i = (start + c) & 0xFFF;
        // A cell is skipped only when it holds nothing at all; its glyph is its low byte.
        const uint32_t cellValue = machine.videoRam[i];
        const bool atCursor = i == cursor;
        if (cellValue == 0 && !atCursor) continue;
        const int v = int(cellValue & 0xFF);

        // All the lines a cell can have in one copy; only the last glyph needs the slow way.
        uint8_t bitmap[MAX_CELL_LINES];
        if (16 * v + MAX_CELL_LINES <= FONT_BYTES)
            std::memcpy(bitmap, font + 16 * v, MAX_CELL_LINES);
        else
            for (int y = 0; y < MAX_CELL_LINES; ++y)
                bitmap[y] = glyphLine(font, v, y);

        if (atCursor) {
            const int mode = (reg(10) >> 5) & 3;
            // Blinking modes show no cursor during the second blink phase.
            const bool shown = mode < 2 || machine.blinkPhase != 1;
            const uint8_t fill = mode == 1 ? 0x00 : 0xFF;
            const int first = reg(10) & 0x1F;
            const int end = std::min(reg(11) & 0x1F, lines);
            if (shown)
                for (int y = first; y < end; ++y)
                    bitmap[y] = fill;
        }

        uint32_t* cell = rowBase + 8 * c;
        for (int y = 0; y < lines; ++y)
            std::memcpy(cell + y * FRAME_WIDTH, lines8.pixels[bitmap[y]], sizeof lines8.pixels[0]);
    }
}

void toggleBlink() {
    machine.blinkPhase = 1 - machine.blinkPhase;
}
