// The emulated screen drawn in a text terminal with ANSI escapes, redrawing only what changed
// since the last update.
#pragma once

#include <string>
#include <vector>

struct TerminalFrame {
    std::vector<std::string> rows; // UTF-8, one terminal column per character
    int cursorRow = -1;            // negative: no cursor shown
    int cursorColumn = 0;
    std::string status; // the line under the screen
};

class TerminalScreen {
  public:
    // The terminal's size; anything of the frame beyond it is cut off. Redraws everything
    // at the next update.
    void resize(int columns, int rows);
    // The terminal lost what it showed (resumed, or written over): redraw everything.
    void invalidate() { whole = true; }
    // The output that brings the terminal from what it shows to `frame`; empty when nothing
    // changed.
    std::string update(const TerminalFrame& frame);

  private:
    int columns = 80;
    int rows = 26;
    bool whole = true;
    std::vector<std::string> shownRows;
    std::string shownStatus;
    int shownCursorRow = -1;
    int shownCursorColumn = 0;
};

// The first `columns` characters of a UTF-8 line.
std::string clipColumns(const std::string& line, int columns);
