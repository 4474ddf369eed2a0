/*
 * Builds the escape sequences that bring a terminal from the last drawn frame to a new one, and
 * cuts text to the terminal's width. TerminalScreen::update picks the frame rows to show, compares
 * them with the copies it kept, writes those that differ, then the status line and the cursor, and
 * stores the frame for the next call. The caller has to send what it returns, since the next
 * output builds on it. Widths count UTF-8 characters, not bytes.
 */
#include "headless/terminal_screen.h"

namespace {

// Rows and columns count from 0 here and from 1 in the escape.
std::string moveTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

const char HIDE_CURSOR[] = "\x1b[?25l";
const char SHOW_CURSOR[] = "\x1b[?25h";
const char CLEAR_TO_END_OF_LINE[] = "\x1b[K";

} // namespace

std::string clipColumns(const std::string& line, int columns) {
    int seen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        // Cuts at the first byte of the character after the last one that fits, so no character is
        // split.
        if (seen++ == columns) return line.substr(0, i);
    }
    return line;
}

int columnsOf(const std::string& line) {
    int seen = 0;
    for (const char c : line)
        seen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return seen;
}

namespace {
// The last `columns` characters of a UTF-8 line.
std::string lastColumns(const std::string& line, int columns) {
    int skip = columnsOf(line) - columns;
    if (skip <= 0) return line;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        if (skip-- == 0) return line.substr(i);
    }
    return {};
}

std::string joinStatus(const std::string& head, const std::string& name,
                       const std::string& message) {
    std::string line = head;
    if (!name.empty()) line += (line.empty() ? "" : "  ") + name;
    return line + (line.empty() ? "" : "  |  ") + message;
}
} // namespace

std::string fitStatusLine(const std::string& head, const std::string& name,
                          const std::string& message, int columns) {
    std::string line = joinStatus(head, name, message);
    if (columnsOf(line) <= columns) return line;
    constexpr int SHORTEST_NAME = 12; // "..." and the name's last characters
    const int over = columnsOf(line) - columns;
    const int nameColumns = columnsOf(name);
    // The name gives up exactly the excess: 30 characters with 10 too many become "..." and the
    // last 17, 20 in all.
    if (nameColumns - over >= SHORTEST_NAME)
        return joinStatus(head, "..." + lastColumns(name, nameColumns - over - 3), message);
    const std::string shortName =
        nameColumns > SHORTEST_NAME ? "..." + lastColumns(name, SHORTEST_NAME - 3) : name;
    line = joinStatus("", shortName, message);
    if (columnsOf(line) <= columns) return line;
    return clipColumns(joinStatus("", "", message), columns);
}

void TerminalScreen::resize(int newColumns, int newRows) {
    columns = newColumns > 0 ? newColumns : 80;
    rows = newRows > 0 ? newRows : 26;
    whole = true;
}

std::string TerminalScreen::update(const TerminalFrame& frame) {
    // The status line takes the terminal's last line when the frame is taller than the
    // terminal; the rows shown then follow the cursor, so what is typed stays in view.
    const int frameRows = static_cast<int>(frame.rows.size());
    const int shown = frameRows < rows - 1 ? frameRows : rows - 1;
    const int statusRow = shown;
    int newTop = top;
    if (pinnedTop) newTop = 0;
    // The window moves just far enough to hold the cursor: with 25 frame rows, 23 shown from row 0
    // and the cursor on row 24, the top becomes 24 - 23 + 1 = 2.
    if (frame.cursorRow >= 0 && frame.cursorRow < frameRows) {
        if (frame.cursorRow < newTop) newTop = frame.cursorRow;
        if (frame.cursorRow >= newTop + shown) newTop = frame.cursorRow - shown + 1;
    }
    newTop = newTop > frameRows - shown ? frameRows - shown : newTop;
    newTop = newTop < 0 ? 0 : newTop;
    // After a scroll the kept rows no longer stand where the terminal shows them, and with another
    // row count they could not be indexed by the new frame's rows.
    if (newTop != top || frameRows != static_cast<int>(shownRows.size())) whole = true;
    top = newTop;

    std::string out;
    if (whole) {
        out += HIDE_CURSOR;
        out += "\x1b[0m\x1b[H\x1b[2J";
    }
    for (int row = 0; row < statusRow; ++row) {
        const std::string& line = frame.rows[top + row];
        // In a full redraw the clear has already blanked the empty rows.
        if (whole ? line.empty() : line == shownRows[top + row]) continue;
        if (out.empty()) out += HIDE_CURSOR;
        out += moveTo(row, 0) + clipColumns(line, columns) + CLEAR_TO_END_OF_LINE;
    }
    if (whole || frame.status != shownStatus) {
        if (out.empty()) out += HIDE_CURSOR;
        out += moveTo(statusRow, 0) + "\x1b[7m" + clipColumns(frame.status, columns) + "\x1b[0m" +
               CLEAR_TO_END_OF_LINE;
    }

    const bool cursorShown = frame.cursorRow >= top && frame.cursorRow < top + shown &&
                             frame.cursorColumn >= 0 && frame.cursorColumn < columns;
    // A hidden cursor is kept as -1, 0, so a change of its column while hidden gives no output.
    const int cursorRow = cursorShown ? frame.cursorRow - top : -1;
    const int cursorColumn = cursorShown ? frame.cursorColumn : 0;
    // Drawing hides and moves the cursor, so after output it is placed again even when its cell is
    // the same.
    if (!out.empty() || cursorRow != shownCursorRow || cursorColumn != shownCursorColumn) {
        if (cursorShown)
            out += moveTo(cursorRow, cursorColumn) + SHOW_CURSOR;
        else if (out.empty())
            out += HIDE_CURSOR;
    }

    shownRows = frame.rows;
    shownStatus = frame.status;
    shownCursorRow = cursorRow;
    shownCursorColumn = cursorColumn;
    whole = false;
    return out;
}
