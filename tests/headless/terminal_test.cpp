// The interactive runner's pure parts: terminal bytes to machine keys, and the redraw of
// only the rows that changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/interactive_session.h"
#include "headless/terminal_keys.h"
#include "headless/terminal_screen.h"
#include "machine/machine_state.h"

namespace {

KeyEvent type(int code) {
    return {KeyAction::Type, code};
}
const KeyEvent ESC_KEY{KeyAction::Esc, 0x1B};
const KeyEvent COLD{KeyAction::ColdStart, 0};
const KeyEvent QUIT{KeyAction::Quit, 0};

struct KeyCase {
    const char* name;
    std::string bytes;
    bool pauseAfter; // the terminal goes quiet after the bytes
    std::vector<KeyEvent> events;
};

TEST(TerminalKeys, BytesBecomeMachineKeysOrCommands) {
    const KeyCase cases[] = {
        {"printable", "aZ~ ", false, {type('a'), type('Z'), type('~'), type(' ')}},
        {"return and line feed",
         "a\rb\nc\r\n",
         false,
         {type('a'), type(0x0D), type('b'), type(0x0D), type('c'), type(0x0D)}},
        {"two line feeds stay two", "\n\n", false, {type(0x0D), type(0x0D)}},
        {"delete is backspace",
         std::string("\x7F\x08\t", 3),
         false,
         {type(0x08), type(0x08), type(0x09)}},
        {"ctrl letters", "\x01\x03\x1A", false, {type(0x01), type(0x03), type(0x1A)}},
        {"NUL is dropped", std::string("\0x", 2), false, {type('x')}},
        {"commands", "\x1C\x1D", false, {COLD, QUIT}},
        {"lone Esc waits for quiet", "\x1B", false, {}},
        {"lone Esc", "\x1B", true, {ESC_KEY}},
        {"Esc Esc", "\x1B\x1B", true, {ESC_KEY, ESC_KEY}},
        {"arrows and F5", "\x1B[A\x1B[1;5D\x1B[15~\x1BOPx", false, {type('x')}},
        {"Alt+key", "\x1Bqx", false, {type('x')}},
        {"sequence broken by a control", "\x1B[1\rx", false, {type(0x0D), type('x')}},
        {"cut sequence is dropped", "\x1B[1", true, {}},
        {"Latin-1 letters",
         "\xC3\xA9\xC2\xA0\xC3\xBF",
         false,
         {type(0xE9), type(0xA0), type(0xFF)}},
        {"outside Latin-1", "\xE2\x82\xAC\xF0\x9F\x98\x80\xC4\x80x", false, {type('x')}},
        {"C1 controls", "\xC2\x85x", false, {type('x')}},
        {"overlong forms", "\xC1\xA9\xE0\x83\xA9x", false, {type('x')}},
        {"stray and cut UTF-8", "\xA9\xC3x\xFF", false, {type('x')}},
        {"cut UTF-8 at quiet", "\xC3", true, {}},
        // A bracketed paste comes whole, its bytes as sent: inside it the command keys and Esc
        // are text.
        {"paste",
         "a\x1B[200~1 \x1D\x1C\x1B[A\r\n\xC3\xA9\x1B[201~b",
         false,
         {type('a'), {KeyAction::Paste, 0, "1 \x1D\x1C\x1B[A\r\n\xC3\xA9"}, type('b')}},
        {"empty paste", "\x1B[200~\x1B[201~x", false, {type('x')}},
        {"end mark only after the start", "\x1B[201~x", false, {type('x')}},
        {"paste cut by quiet", "\x1B[200~ab\x1B[20", true, {{KeyAction::Paste, 0, "ab\x1B[20"}}},
    };
    for (const KeyCase& c : cases) {
        KeyDecoder decoder;
        std::vector<KeyEvent> events;
        for (char byte : c.bytes)
            decoder.feed(static_cast<unsigned char>(byte), events);
        if (c.pauseAfter) {
            EXPECT_TRUE(decoder.waiting()) << c.name;
            decoder.timeout(events);
            EXPECT_FALSE(decoder.waiting()) << c.name;
        }
        ASSERT_EQ(events.size(), c.events.size()) << c.name;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(int(events[i].action), int(c.events[i].action)) << c.name << " " << i;
            EXPECT_EQ(events[i].code, c.events[i].code) << c.name << " " << i;
            EXPECT_EQ(events[i].text, c.events[i].text) << c.name << " " << i;
        }
    }
}

TerminalFrame frame(std::vector<std::string> rows, int cursorRow, int cursorColumn,
                    std::string status = "S") {
    TerminalFrame f;
    f.rows = std::move(rows);
    f.cursorRow = cursorRow;
    f.cursorColumn = cursorColumn;
    f.status = std::move(status);
    return f;
}

TEST(TerminalScreen, RedrawsOnlyWhatChanged) {
    TerminalScreen screen;
    screen.resize(80, 26);
    EXPECT_EQ(screen.update(frame({"> ", "", "x"}, 0, 2)), "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
                                                           "\x1b[1;1H> \x1b[K\x1b[3;1Hx\x1b[K"
                                                           "\x1b[4;1H\x1b[7mS\x1b[0m\x1b[K"
                                                           "\x1b[1;3H\x1b[?25h");
    EXPECT_EQ(screen.update(frame({"> ", "", "x"}, 0, 2)), "");
    // One changed row, one emptied: each is rewritten and the rest of its line cleared.
    EXPECT_EQ(screen.update(frame({"> H", "", ""}, 0, 3)),
              "\x1b[?25l\x1b[1;1H> H\x1b[K\x1b[3;1H\x1b[K\x1b[1;4H\x1b[?25h");
    EXPECT_EQ(screen.update(frame({"> H", "", ""}, 1, 0)), "\x1b[2;1H\x1b[?25h");
    EXPECT_EQ(screen.update(frame({"> H", "", ""}, -1, 0)), "\x1b[?25l");
    EXPECT_EQ(screen.update(frame({"> H", "", ""}, -1, 0, "T")),
              "\x1b[?25l\x1b[4;1H\x1b[7mT\x1b[0m\x1b[K");
    // A frame of another height is drawn whole.
    EXPECT_EQ(screen.update(frame({"a"}, 0, 1, "T")),
              "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[1;1Ha\x1b[K"
              "\x1b[2;1H\x1b[7mT\x1b[0m\x1b[K\x1b[1;2H\x1b[?25h");
}

TEST(TerminalScreen, ShortTerminalFollowsTheCursorRow) {
    TerminalScreen screen;
    screen.resize(4, 3);
    const std::vector<std::string> rows = {"\xC3\xA9t\xC3\xA9s!", "b", "c", "d"};
    const std::string clear = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    const std::string status = "\x1b[3;1H\x1b[7mstat\x1b[0m\x1b[K";
    // Latin-1 letters take one column for their two bytes; the status takes the last line.
    EXPECT_EQ(screen.update(frame(rows, 0, 0, "status")),
              clear + "\x1b[1;1H\xC3\xA9t\xC3\xA9s\x1b[K\x1b[2;1Hb\x1b[K" + status +
                  "\x1b[1;1H\x1b[?25h");
    // The cursor goes below the rows shown: they move down with it.
    EXPECT_EQ(screen.update(frame(rows, 3, 1, "status")),
              clear + "\x1b[1;1Hc\x1b[K\x1b[2;1Hd\x1b[K" + status + "\x1b[2;2H\x1b[?25h");
    // Within the rows shown they stay; a cursor past the last column is not shown.
    EXPECT_EQ(screen.update(frame(rows, 2, 0, "status")), "\x1b[1;1H\x1b[?25h");
    EXPECT_EQ(screen.update(frame(rows, 2, 4, "status")), "\x1b[?25l");
    // Without a cursor the rows stay where they are; above them, they move up to it.
    EXPECT_EQ(screen.update(frame(rows, -1, 0, "status")), "");
    EXPECT_EQ(screen.update(frame(rows, 1, 0, "status")),
              clear + "\x1b[1;1Hb\x1b[K\x1b[2;1Hc\x1b[K" + status + "\x1b[1;1H\x1b[?25h");
    // After a cold start the rows shown start at the top again, the cursor permitting.
    screen.showTop();
    EXPECT_EQ(screen.update(frame(rows, 1, 0, "status")),
              clear + "\x1b[1;1H\xC3\xA9t\xC3\xA9s\x1b[K\x1b[2;1Hb\x1b[K" + status +
                  "\x1b[2;1H\x1b[?25h");
    screen.showTop();
    EXPECT_EQ(screen.update(frame(rows, 3, 0, "status")),
              clear + "\x1b[1;1Hc\x1b[K\x1b[2;1Hd\x1b[K" + status + "\x1b[2;1H\x1b[?25h");
}

TEST(TerminalScreen, AfterAColdStartTheTopStaysInViewUntilAKey) {
    TerminalScreen screen;
    screen.resize(4, 3);
    const std::vector<std::string> rows = {"a", "b", "c", "d"};
    const std::string status = "\x1b[3;1H\x1b[7mstat\x1b[0m\x1b[K";
    const std::string clear = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    screen.update(frame(rows, 3, 0, "status"));
    // The cold start's first frames may still have the old cursor at the bottom; once the
    // monitor puts it near the top, the top rows come back.
    screen.showTop();
    EXPECT_EQ(screen.update(frame(rows, 3, 0, "status")),
              clear + "\x1b[1;1Hc\x1b[K\x1b[2;1Hd\x1b[K" + status + "\x1b[2;1H\x1b[?25h");
    EXPECT_EQ(screen.update(frame(rows, 1, 0, "status")),
              clear + "\x1b[1;1Ha\x1b[K\x1b[2;1Hb\x1b[K" + status + "\x1b[2;1H\x1b[?25h");
    // After a key the rows stay while the cursor is within them.
    screen.followCursor();
    screen.update(frame(rows, 3, 0, "status"));
    EXPECT_EQ(screen.update(frame(rows, 2, 0, "status")), "\x1b[1;1H\x1b[?25h");
}

TEST(TerminalScreen, StatusLineFitsTheColumns) {
    const std::string keys = "Ctrl-] quit  Ctrl-\\ cold start  Esc reset";
    const std::string warning = keys + "  |  terminal smaller than 80 x 26";
    const struct {
        const char* name;
        std::string head, tape, message;
        int columns;
        std::string shown;
    } cases[] = {
        {"fits", "QORVA", "", keys, 80, "QORVA  |  " + keys},
        {"with-tape", "QORVA  0000/0001", "(R) a.k7", "paused", 80,
         "QORVA  0000/0001  (R) a.k7  |  paused"},
        // On 80 x 24 the warning stays whole: the program's name gives way.
        {"warning", "QORVA", "", warning, 80, warning},
        {"long-tape", "QORVA  0000/0001", "(R) /home/someone/tapes/a-long-name.k7", keys, 80,
         "QORVA  0000/0001  ...-long-name.k7  |  " + keys},
        {"tape-and-warning", "QORVA  0000/0001", "(W) /tapes/games.k7", warning, 80,
         clipColumns(warning, 80)},
        {"latin1-name", "QORVA", "(R) \xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9.k7",
         "m", 30, "QORVA  ...\xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9-\xC3\xA9t\xC3\xA9.k7  |  m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = fitStatusLine(c.head, c.tape, c.message, c.columns);
        EXPECT_EQ(line, c.shown);
        EXPECT_LE(columnsOf(line), c.columns);
    }
}

TEST(TerminalScreen, TooSmallBelowEightyColumnsAndTheFrameWithItsStatus) {
    const struct {
        int columns, rows;
        bool tooSmall;
    } cases[] = {{80, 26, false}, {200, 60, false}, {80, 25, true}, {80, 24, true},
                 {79, 26, true},  {0, 0, false}}; // an unknown size counts as 80 x 26
    for (const auto& c : cases) {
        TerminalScreen screen;
        screen.resize(c.columns, c.rows);
        EXPECT_EQ(screen.tooSmallFor(25), c.tooSmall) << c.columns << " x " << c.rows;
    }
}

TEST(Interactive, PacedInWholeAudioSamples) {
    const struct {
        int kHz;
        long long perSecond;
    } cases[] = {{2000, 1984500}, {100, 88200}, {9999, 9988650}};
    for (const auto& c : cases) {
        machine.settings.cpuFrequencyKHz = c.kHz;
        EXPECT_EQ(cyclesPerSecond(), c.perSecond) << c.kHz;
    }
    machine.settings.cpuFrequencyKHz = 2000;
}

} // namespace
