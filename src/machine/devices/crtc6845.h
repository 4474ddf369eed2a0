// The MC6845 CRT controller and the text renderer it drives, at CRTC_INDEX and CRTC_DATA
// (address_map.h).
//
// Emulated: the register select (R0-R17; a higher number is ignored) and writes to every
// register; reads of the data register give the selected register's value (the real chip
// reads back only R14-R17, and reads 0 elsewhere). The picture uses R4 (vertical total: the
// rows per frame, + 1), R9 (scan lines per row, + 1, at most 20), R10 and R11 (cursor start
// line and blink mode, cursor end line), R12 and R13 (the screen's start address in video
// RAM) and R14 and R15 (the cursor's address). R0-R3 and R5-R8 (horizontal timing, sync
// widths, vertical adjust and displayed counts, interlace) are kept but change nothing, and
// R16-R17 (light pen) are plain storage.
// Fixed, not from the registers: 80 cells of 8 pixels per row from a 16 x 16 byte font
// (glyph v at 16 * v), each row taking 3200 processor cycles of the timing loop, and the
// cursor's blink period. Rendering is one character row at a time, into the FrameBuffer, as
// the timing loop reaches it; a cell holding 0 is left as the frame had it. The timing loop
// draws a row only when it would look different (renderRowIfChanged): a row's pixels are a
// function of what it shows, and rows drawn at one height never overlap, so skipping an
// unchanged row leaves the frame exactly as drawing it would.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"

inline constexpr int CRTC_LAST_REGISTER = 17;

// The device page's CRTC registers as the processor reads and writes them.
inline void crtcSelect(uint8_t value) {
    if (value <= CRTC_LAST_REGISTER) machine.crtcIndex = value;
}
inline uint8_t crtcReadData() {
    return uint8_t(machine.crtcRegisters[machine.crtcIndex]);
}
inline void crtcWriteData(uint8_t value) {
    machine.crtcRegisters[machine.crtcIndex] = value;
}

int rowsPerFrame();
// Draws character row `row` into the FrameBuffer.
void renderRow(int row);
// Draws the row only when its picture would differ from the one it last drew and the frame
// still holds: its video RAM cells, the CRTC registers it uses, the cursor and its blink
// phase when the cursor is in the row, the palette or the font changed (or
// machine.redrawAllRows is set).
void renderRowIfChanged(int row);
// Something other than the renderer changed what rows show (the frame itself, the font's
// bytes): every row is drawn anew at its next turn.
void invalidateRowPictures();
void toggleBlink();
