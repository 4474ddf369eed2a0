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
