// What the tape window shows, apart from drawing it: the tape in the unit, its counter in
// bytes and blocks, and its files (name, kind, start and end address, position), with the one
// under the head; and winding the tape to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TapeWindowRow {
    std::string name, kind, start, end, position; // the columns' texts
    int at = 0;                                   // the byte the file begins at
};

struct TapeWindowView {
    bool loaded = false;
    std::string tape;    // the tape's file as the status bar names it, "(R) "/"(W) " first
    std::string counter; // position, length and blocks, in words
    std::vector<TapeWindowRow> rows;
    int current = -1; // the row of the file the head is in (at or past its start), -1 before any
    int position = 0, length = 0;
};

// The window's contents now, in the current language.
TapeWindowView tapeWindowView();
// What the machine's tape looks like to the window: it is shown again when this changes.
struct TapeWatch {
    int loaded = -1, position = -1, length = -1, modified = -1;
    std::string name;
    bool operator==(const TapeWatch&) const = default;
};
TapeWatch tapeWatch();
// Double-click on a file: the tape wound to its start.
void windTapeToRow(const TapeWindowView& view, int row);
