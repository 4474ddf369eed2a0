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

// What a row's picture is drawn from, besides its cells.
RowLook lookOf(int row) {
    RowLook look;
    look.lines = std::min(reg(9) + 1, MAX_CELL_LINES);
    look.start = reg(12) * 256 + reg(13) + COLUMNS * row;
    const int cursor = (reg(14) * 256 + reg(15)) & 0xFFF;
    const int column = (cursor - look.start) & 0xFFF;
    if (column < COLUMNS) {
        look.cursorColumn = column;
        const int mode = (reg(10) >> 5) & 3;
        // Blinking modes show no cursor during the second blink phase.
        const bool shown = mode < 2 || machine.blinkPhase != 1;
        look.cursorLook = (reg(10) & 0x7F) | (reg(11) & 0x1F) << 8 | (shown ? 1 << 16 : 0);
    }
    look.background = machine.palette[0];
    look.foreground = machine.palette[1];
    // Before the first font load the built-in one stands in.
    look.font = machine.fontImage ? machine.fontImage : builtinFont;
    return look;
}

bool sameCells(const RowPicture& p, int start) {
    const int first = start & 0xFFF;
    if (first + COLUMNS <= 4096)
        return std::memcmp(p.cells, machine.videoRam + first, sizeof p.cells) == 0;
    for (int c = 0; c < COLUMNS; ++c)
        if (p.cells[c] != machine.videoRam[(first + c) & 0xFFF]) return false;
    return true;
}

} // namespace

int rowsPerFrame() {
    return (reg(4) & 0x7F) + 1;
}

void renderRow(int row) {
    if (row < 0 || row > rowsPerFrame()) return;
    const RowLook look = lookOf(row);
    const int lines = look.lines;
    const int y0 = lines * (row + 1);
    RowPicture& picture = machine.rowPictures[row];
    // A cell whose last line would reach the frame's last line or beyond is dropped whole;
    // the whole row shares its height, so one test covers every cell of it.
    if (y0 * FRAME_WIDTH + BORDER_X + 8 * (COLUMNS - 1) >
        FRAME_WIDTH * (FRAME_HEIGHT - lines) - 1) {
        picture.drawn = false;
        return;
    }
    // Rows of another height overlap the ones drawn so far: none of those still holds.
    if (lines != machine.lastDrawnLines) {
        machine.lastDrawnLines = lines;
        invalidateRowPictures();
    }

    const uint8_t* font = look.font;
    const LinePatterns& lines8 = linePatterns(look.background, look.foreground);
    uint32_t* rowBase = machine.frameBuffer + y0 * FRAME_WIDTH + BORDER_X;
    picture.firstPixel = picture.lastPixel = -1;

    for (int c = 0; c < COLUMNS; ++c) {
        const int i = (look.start + c) & 0xFFF;
        // A cell is skipped only when it holds nothing at all; its glyph is its low byte.
        const uint32_t cellValue = machine.videoRam[i];
        picture.cells[c] = cellValue;
        const bool atCursor = c == look.cursorColumn;
        if (cellValue == 0 && !atCursor) continue;
        const int v = int(cellValue & 0xFF);

        // All the lines a cell can have in one copy; only the last glyph needs the slow way.
        uint8_t bitmap[MAX_CELL_LINES];
        if (16 * v + MAX_CELL_LINES <= FONT_BYTES)
            std::memcpy(bitmap, font + 16 * v, MAX_CELL_LINES);
        else
            for (int y = 0; y < MAX_CELL_LINES; ++y)
                bitmap[y] = glyphLine(font, v, y);

        if (atCursor && (look.cursorLook >> 16)) {
            const int mode = (reg(10) >> 5) & 3;
            const uint8_t fill = mode == 1 ? 0x00 : 0xFF;
            const int first = reg(10) & 0x1F;
            const int end = std::min(reg(11) & 0x1F, lines);
            for (int y = first; y < end; ++y)
                bitmap[y] = fill;
        }

        uint32_t* cell = rowBase + 8 * c;
        for (int y = 0; y < lines; ++y)
            std::memcpy(cell + y * FRAME_WIDTH, lines8.pixels[bitmap[y]], sizeof lines8.pixels[0]);
        if (picture.firstPixel < 0) {
            picture.firstPixel = int(cell - machine.frameBuffer);
            picture.firstValue = cell[0];
        }
        picture.lastPixel = int(cell - machine.frameBuffer) + (lines - 1) * FRAME_WIDTH + 7;
        picture.lastValue = machine.frameBuffer[picture.lastPixel];
    }

    picture.drawn = true;
    picture.epoch = machine.pictureEpoch;
    picture.look = look;
    if (picture.firstPixel >= 0) {
        machine.drawnTop = std::min(machine.drawnTop, y0);
        machine.drawnBottom = std::max(machine.drawnBottom, y0 + lines);
    }
}

void renderRowIfChanged(int row) {
    if (!machine.redrawAllRows && row >= 0 && row <= rowsPerFrame()) {
        const RowPicture& p = machine.rowPictures[row];
        if (p.drawn && p.epoch == machine.pictureEpoch && lookOf(row) == p.look &&
            sameCells(p, p.look.start) &&
            (p.firstPixel < 0 || (machine.frameBuffer[p.firstPixel] == p.firstValue &&
                                  machine.frameBuffer[p.lastPixel] == p.lastValue)))
            return;
    }
    renderRow(row);
}

void invalidateRowPictures() {
    machine.pictureEpoch += 1;
}

void toggleBlink() {
    machine.blinkPhase = 1 - machine.blinkPhase;
}
