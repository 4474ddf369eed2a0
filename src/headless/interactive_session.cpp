#include "headless/interactive_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "headless/screen_text.h"
#include "headless/terminal_keys.h"
#include "headless/terminal_screen.h"
#include "machine/devices/acia.h"
#include "machine/host_seam.h"
#include "machine/machine_state.h"
#include "machine/tape.h"
#include "machine/timing.h"
#include "settings/current_texts.h"
#include "texts/text_ids.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SAMPLE_RATE = 22050;
constexpr int SLICE_MS = 10;
// Typed keys go in between these, so a paste keeps up with the program reading it.
constexpr int FEED_CYCLES = 2000;
// An Esc with nothing after it for this long is the Esc key, not the start of a sequence.
constexpr auto ESC_WAIT = std::chrono::milliseconds(50);
constexpr auto NOTICE_TIME = std::chrono::seconds(5);
// Type-ahead beyond this (a huge paste into a program that reads nothing) is dropped.
constexpr size_t MAX_PENDING_KEYS = 65536;

// The status line's own words, in the machine's language as its notices are.
struct StatusWords {
    const char* keys;
    const char* paused;
    const char* tooSmall; // said with the keys, while nothing more pressing takes the line
};
constexpr StatusWords ENGLISH_WORDS = {"Ctrl-] quit  Ctrl-\\ cold start  Esc reset",
                                       "paused: a key resumes", "terminal smaller than 80 x 26"};
constexpr StatusWords FRENCH_WORDS = {"Ctrl-] quitter  Ctrl-\\ à froid  Echap réinit.",
                                      "en pause : une touche reprend",
                                      "terminal plus petit que 80 x 26"};

const StatusWords& statusWords() {
    return machine.settings.language == 1 ? ENGLISH_WORDS : FRENCH_WORDS;
}

// The window's status text for what the machine waits for, in lower case after the '|'.
std::string waitText(int text) {
    std::string words = textOf(text);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = char(words[0] - 'A' + 'a');
    return words;
}

// Alternate screen, no autowrap (a full last line must not scroll), pasted text marked
// (bracketed paste), cleared.
const char ENTER_SEQUENCE[] = "\x1b[?1049h\x1b[?7l\x1b[?2004h\x1b[0m\x1b[H\x1b[2J";
const char LEAVE_SEQUENCE[] = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l";

termios savedTermios;
bool haveSavedTermios = false;
volatile sig_atomic_t terminalRaw = 0;
volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;

bool writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Only write and tcsetattr: safe from a signal handler.
void leaveTerminal() {
    if (!terminalRaw) return;
    terminalRaw = 0;
    writeAll(LEAVE_SEQUENCE, sizeof LEAVE_SEQUENCE - 1);
    if (haveSavedTermios) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTermios);
}

bool enterTerminal() {
    if (!haveSavedTermios) {
        if (::tcgetattr(STDIN_FILENO, &savedTermios) != 0) return false;
        haveSavedTermios = true;
    }
    termios raw = savedTermios;
    // Every key as a byte the moment it is pressed, Ctrl-C, Ctrl-Z and Ctrl-S included: they
    // are characters of the machine.
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    terminalRaw = 1;
    return writeAll(ENTER_SEQUENCE, sizeof ENTER_SEQUENCE - 1);
}

void onStopSignal(int signal) {
    stopSignal = signal;
}
void onResize(int) {
    resized = 1;
}
void onSuspend(int) {
    suspendAsked = 1;
}
void onContinue(int) {
    continued = 1;
}
void onFatalSignal(int signal) {
    leaveTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct SignalSetting {
    int signal;
    void (*handler)(int);
    struct sigaction previous;
};

SignalSetting signalSettings[] = {
    {SIGINT, onStopSignal, {}},  {SIGTERM, onStopSignal, {}},  {SIGHUP, onStopSignal, {}},
    {SIGQUIT, onStopSignal, {}}, {SIGWINCH, onResize, {}},     {SIGTSTP, onSuspend, {}},
    {SIGCONT, onContinue, {}},   {SIGSEGV, onFatalSignal, {}}, {SIGBUS, onFatalSignal, {}},
    {SIGFPE, onFatalSignal, {}}, {SIGILL, onFatalSignal, {}},  {SIGABRT, onFatalSignal, {}},
};

void installSignals() {
    for (SignalSetting& setting : signalSettings) {
        struct sigaction action {};
        action.sa_handler = setting.handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: a signal wakes the wait at once
        ::sigaction(setting.signal, &action, &setting.previous);
    }
}

void restoreSignals() {
    for (SignalSetting& setting : signalSettings)
        ::sigaction(setting.signal, &setting.previous, nullptr);
}

void sizeFromTerminal(TerminalScreen& screen) {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        screen.resize(size.ws_col, size.ws_row);
    else
        screen.resize(0, 0);
}

// Stopped from outside (kill -TSTP): give the terminal back while stopped.
bool suspend(TerminalScreen& screen) {
    leaveTerminal();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    struct sigaction action {};
    action.sa_handler = onSuspend;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
    sizeFromTerminal(screen);
    return enterTerminal();
}

// Names and notice texts come from files and the text table; no control byte of theirs may
// reach the terminal.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

struct NoticeWatch {
    size_t seen = 0;
    int seenCount = 0;
    std::string text;
    Clock::time_point until;

    void check(Clock::time_point now) {
        const std::vector<NoticeRecord>& all = notices();
        if (all.empty()) return;
        if (all.size() == seen && all.back().count == seenCount) return;
        seen = all.size();
        seenCount = all.back().count;
        text = noticeLine(all.back());
        until = now + NOTICE_TIME;
    }
};

std::string statusLine(const NoticeWatch& notice, bool tooSmall, int columns,
                       Clock::time_point now) {
    std::string head = statusBarText(0);
    if (!statusBarText(1).empty()) head += "  " + statusBarText(1);
    std::string line;
    const StatusWords& words = statusWords();
    if (!notice.text.empty() && now < notice.until)
        line += notice.text;
    else if (tapeWaitsForATape())
        line += waitText(TEXT_STATUS_NO_TAPE);
    else if (tapeWriteWaitsOnARefusal())
        line += waitText(machine.settings.tapeWriteProtect ? TEXT_STATUS_TAPE_PROTECTED
                                                           : TEXT_STATUS_TAPE_FULL);
    else if (machine.paused)
        line += words.paused;
    else if (tooSmall)
        // The keys first: on 80 columns the tape's part and the keys leave no room for more,
        // and the quit key must stay in view.
        line += std::string(words.keys) + "  |  " + words.tooSmall;
    else
        line += words.keys;
    return fitStatusLine(printable(head), printable(statusBarText(2)), printable(line), columns);
}

TerminalFrame currentFrame(const TerminalScreen& screen, const NoticeWatch& notice,
                           Clock::time_point now) {
    TerminalFrame frame;
    frame.rows = screenLines();
    if (!screenCursor(frame.cursorRow, frame.cursorColumn)) frame.cursorRow = -1;
    frame.status = statusLine(notice, screen.tooSmallFor(static_cast<int>(frame.rows.size())),
                              screen.width(), now);
    return frame;
}

void forgetTyping(TypedInput& input) {
    input.text.clear();
    input.next = 0;
}

void queueKey(TypedInput& input, int code) {
    if (input.next > 4096 && input.next * 2 > input.text.size()) {
        input.text.erase(0, input.next);
        input.next = 0;
    }
    if (input.text.size() - input.next < MAX_PENDING_KEYS) input.text += char(code);
}

// False for the quit key.
bool apply(const KeyEvent& event, TypedInput& input) {
    switch (event.action) {
    case KeyAction::Type:
        queueKey(input, event.code);
        setPaused(0); // as in the main window, a key resumes a paused machine
        return true;
    case KeyAction::Esc:
        // At once, as the Esc key does, whatever is still waiting to be typed.
        forgetTyping(input);
        pressEscape();
        return true;
    case KeyAction::ColdStart:
        forgetTyping(input);
        coldStart();
        return true;
    case KeyAction::Paste:
        // Typed as the window's paste is: folded, and paced by the program's reads.
        startPaste(event.text);
        setPaused(0);
        return true;
    case KeyAction::Quit: return false;
    }
    return true;
}

// Runs `due` cycles, feeding typed keys between short runs; the cycles actually run (a
// paused machine runs none).
long long runFed(TypedInput& input, long long due) {
    long long ran = 0;
    while (ran < due) {
        feedTypedText(input);
        const int done = runCycles(int(std::min<long long>(FEED_CYCLES, due - ran)));
        if (done <= 0) break;
        ran += done;
    }
    return ran;
}

} // namespace

bool haveTerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

long long cyclesPerSecond() {
    return (machine.settings.cpuFrequencyKHz * 1000LL / SAMPLE_RATE) * SAMPLE_RATE;
}

InteractiveResult runInteractive(TypedInput& input) {
    InteractiveResult result;
    static bool atExitSet = false;
    if (!atExitSet) atExitSet = std::atexit(leaveTerminal) == 0;
    stopSignal = 0;
    resized = 0;
    suspendAsked = 0;
    continued = 0;
    installSignals();

    TerminalScreen screen;
    sizeFromTerminal(screen);
    bool terminalOk = enterTerminal();
    KeyDecoder keys;
    std::vector<KeyEvent> events;
    NoticeWatch notice;
    const long long perSecond = std::max<long long>(cyclesPerSecond(), SAMPLE_RATE);
    const long long slice = perSecond * SLICE_MS / 1000;
    const Clock::time_point origin = Clock::now();
    long long credited = 0; // cycles the host time so far has paid for
    Clock::time_point escDeadline = origin;
    bool quit = false;

    while (terminalOk && !quit && !stopSignal) {
        if (suspendAsked) {
            suspendAsked = 0;
            terminalOk = suspend(screen);
        }
        if (continued) {
            // The shell may have reset the terminal while we were stopped.
            continued = 0;
            terminalRaw = 0;
            terminalOk = terminalOk && enterTerminal();
            screen.invalidate();
        }
        if (resized) {
            resized = 0;
            sizeFromTerminal(screen);
        }

        // Wait for a key, the end of the slice or the end of an Esc's wait.
        Clock::time_point wake =
            origin + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(double(credited + slice) / perSecond));
        if (keys.waiting()) wake = std::min(wake, escDeadline);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, int(std::clamp<long long>(wait, 0, SLICE_MS)));
        if (ready > 0 && (in.revents & POLLIN)) {
            unsigned char bytes[256];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got > 0) {
                for (ssize_t i = 0; i < got; ++i)
                    keys.feed(bytes[i], events);
                escDeadline = Clock::now() + ESC_WAIT;
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                result.terminalLost = true;
                break;
            }
        } else if (ready > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            result.terminalLost = true;
            break;
        }
        if (keys.waiting() && Clock::now() >= escDeadline) keys.timeout(events);
        for (size_t i = 0; i < events.size() && !quit; ++i) {
            quit = !apply(events[i], input); // nothing after the quit key reaches the machine
            // A cold start prints its banner at the top: show the rows from there.
            if (events[i].action == KeyAction::ColdStart)
                screen.showTop();
            else
                screen.followCursor();
        }
        events.clear();
        if (quit) break;

        const Clock::time_point now = Clock::now();
        const long long owed =
            static_cast<long long>(std::chrono::duration<double>(now - origin).count() * perSecond);
        long long due = owed - credited;
        // Far behind (a stop, a slow host): forget the debt instead of racing to catch up.
        if (due > perSecond / 10) {
            credited = owed - slice;
            due = slice;
        }
        if (due > 0) {
            const long long ran = runFed(input, due);
            result.cycles += ran;
            credited += std::max(due, ran);
        }

        notice.check(now);
        const std::string out = screen.update(currentFrame(screen, notice, now));
        if (!out.empty() && !writeAll(out.data(), out.size())) {
            result.terminalLost = true;
            break;
        }
    }
    if (!terminalOk) result.terminalLost = true;
    leaveTerminal();
    restoreSignals();
    return result;
}
