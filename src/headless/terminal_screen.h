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
    // The terminal's size; columns of the frame beyond it are cut off, and a frame taller
    // than the terminal (less its status line) shows the rows around the cursor's. Redraws
    // everything at the next update.
    void resize(int columns, int rows);
    // True when the terminal cannot show a frame of `frameRows` rows of 80 columns and the
    // status line.
    bool tooSmallFor(int frameRows) const { return columns < 80 || rows < frameRows + 1; }
    // The terminal lost what it showed (resumed, or written over): redraw everything.
    void invalidate() { whole = true; }
    // The rows shown start again at the frame's first, and stay as high as the cursor lets
    // them until followCursor(): right after a cold start the cursor may still be where the
    // last program left it, before the monitor has drawn its banner.
    void showTop() {
        top = 0;
        pinnedTop = true;
        whole = true;
    }
    // From now on the rows shown move only when the cursor leaves them (a key was typed).
    void followCursor() { pinnedTop = false; }
    int width() const { return columns; }
    // The output that brings the terminal from what it shows to `frame`; empty when nothing
    // changed.
    std::string update(const TerminalFrame& frame);

  private:
    int columns = 80;
    int rows = 26;
    bool whole = true;
    int top = 0; // the first frame row shown
    bool pinnedTop = false;
    std::vector<std::string> shownRows;
    std::string shownStatus;
    int shownCursorRow = -1;
    int shownCursorColumn = 0;
};

// The first `columns` characters of a UTF-8 line.
std::string clipColumns(const std::string& line, int columns);
// Characters (not bytes) of a UTF-8 line.
int columnsOf(const std::string& line);
// The status line "HEAD  NAME  |  MESSAGE" made to fit `columns`: the name loses its start
// first (down to a few characters after "..."), then the head goes, then the name; only then
// is the message itself cut. An empty name takes no room.
std::string fitStatusLine(const std::string& head, const std::string& name,
                          const std::string& message, int columns);
