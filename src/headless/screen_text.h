// The emulated screen read back as text, straight from video RAM as the MC6845 shows it:
// rows of 80 cells from the start address R12/R13, every cell address wrapped at $FFF.
#pragma once

#include <string>
#include <vector>

// One string per character row of the frame, trailing blanks dropped. Cells holding 0 read
// as blanks, Latin-1 letters as UTF-8, other codes without a printable form as '.'.
std::vector<std::string> screenLines();
// The rows joined, each ending with a newline.
std::string screenText();
// The cell of the MC6845 cursor (R14/R15) as a row and column of the frame; false when the
// cursor is switched off (R10 mode 1) or lies outside the frame.
bool screenCursor(int& row, int& column);
