/*
 * Turns the cells of video RAM into UTF-8 text and finds the cursor in the same grid. screenLines
 * walks the frame row by row from the CRTC's start address, with appendCell translating each code,
 * and screenText joins its result.
 */
#include "headless/screen_text.h"

#include "machine/devices/crtc6845.h"
#include "machine/machine_state.h"

namespace {

constexpr int COLUMNS = 80;

void appendCell(std::string& line, unsigned v) {
    if (v == 0) {
        line += ' ';
    } else if (v >= 0x20 && v < 0x7F) {
        line += char(v);
    } else if (v >= 0xA0) {
        // Two-byte UTF-8: $E9 becomes $C3 $A9.
        line += char(0xC0 | (v >> 6));
        line += char(0x80 | (v & 0x3F));
    } else {
        line += '.';
    }
}

} // namespace

std::vector<std::string> screenLines() {
    const int start = machine.crtcRegisters[12] * 256 + machine.crtcRegisters[13];
    std::vector<std::string> lines;
    for (int row = 0; row < rowsPerFrame(); ++row) {
        std::string line;
        for (int column = 0; column < COLUMNS; ++column)
            appendCell(line, machine.videoRam[(start + COLUMNS * row + column) & 0xFFF] & 0xFF);
        // In a blank row the search gives npos, and npos + 1 is 0, so the whole line goes.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

std::string screenText() {
    std::string text;
    for (const std::string& line : screenLines())
        text += line + '\n';
    return text;
}

bool screenCursor(int& row, int& column) {
    const int* r = machine.crtcRegisters;
    if (((r[10] >> 5) & 3) == 1) return false;
    // The mask handles a cursor past the wrap: start $FF0 and cursor $010 give offset $020, row 0,
    // column 32.
    const int offset = (r[14] * 256 + r[15] - (r[12] * 256 + r[13])) & 0xFFF;
    row = offset / COLUMNS;
    column = offset % COLUMNS;
    return row < rowsPerFrame();
}
