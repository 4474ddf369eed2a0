// The qorva-headless program itself: its option errors and a few whole runs.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/program_files.h"
#include "headless/program_run.h"
#include "support/temp_dir.h"

namespace {

class HeadlessProgram : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
    std::string path(const std::string& name) const { return dir.file(name); }

    Outcome run(const std::string& arguments, const std::string& environment = "") const {
        return runHeadlessProgram(dir, arguments, environment);
    }
};

TEST_F(HeadlessProgram, BadOptionsAndFilesStopBeforeRunning) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--ms", "--ms needs a value"},
        {"--ms 5 --cycles 5", "not both"},
        {"--freq 50", "--freq needs a whole number of kHz from 100 to 9999"},
        {"--lang de", "--lang takes fr or en"},
        {"--type 'a\\q'", "unknown escape \\q"},
        {"--type-file missing.txt", "cannot read the text to type from missing.txt"},
        {"--type-file .", "cannot read the text to type from ."},
        {"--type '\xE2\x82\xAC'", "--type: the text holds characters beyond Latin-1"},
        {"--tape big.k7", "cannot load the tape big.k7: it is 67108865 bytes, more than the "
                          "67108864 a tape may hold"},
        {"--rom missing.rom", "cannot read the ROM image missing.rom"},
        {"--font .", "cannot read the font image ."},
        {"--tape missing.k7", "cannot read the tape missing.k7 (--tape-writable starts a new one)"},
        {"--load prog.bin", "--load needs FILE@ADDR"},
        {"--load missing.bin@1000", "cannot read missing.bin"},
        {"--interactive", "--interactive needs a terminal on stdin and stdout"},
        {"-i --settle 5", "--ms, --cycles and --settle do not apply"},
    };
    std::ofstream(path("big.k7")).close();
    std::filesystem::resize_file(path("big.k7"), 64 * 1024 * 1024 + 1);
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.err;
        EXPECT_TRUE(outcome.out.empty()) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(path("missing.k7")));
}

TEST_F(HeadlessProgram, HelpListsTheOptions) {
    const Outcome outcome = run("--help");
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : {"--rom", "--tape-writable", "--type", "--screen", "--speed"})
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
}

TEST_F(HeadlessProgram, TypesIntoTheMonitorAndPrintsTheScreen) {
    const Outcome outcome = run("--type 'xyz\\r' --screen --speed");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.rfind("QORVA monitor 1.0\nType H for help\n> xyz\n"
                                "Unknown command - type H for help\n>\n",
                                0),
              0u)
        << outcome.out;
    EXPECT_NE(outcome.err.find("x real time at 2000 kHz"), std::string::npos) << outcome.err;
}

TEST_F(HeadlessProgram, SavesToANewTapeLoadsABinaryAndWritesAScreenshot) {
    std::ofstream(path("prog.bin"), std::ios::binary) << "\x86\x2A\x39"; // LDA #$2A, RTS
    const Outcome outcome =
        run("--tape new.k7 --tape-writable --load prog.bin@1000 --screenshot shot.bmp --screen "
            "--type 'G 1000\\rS P 1000 1002\\r'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("A=2A"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("Saving P.BIN 1000-1002\nOK\n"), std::string::npos) << outcome.out;
    // Header (14 data bytes), one data block of 2 + 3 bytes, end block, each with 15+4+1.
    EXPECT_EQ(std::filesystem::file_size(path("new.k7")), 20u + 14 + 20 + 5 + 20);
    EXPECT_EQ(std::filesystem::file_size(path("shot.bmp")), 1720374u);
}

// A run killed while writing the tape back left a temporary beside it; the next run that
// writes there clears it.
TEST_F(HeadlessProgram, AWritableTapesFolderIsClearedOfStaleTemporaries) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = path(".qorva" + std::to_string(child) + "_0.tmp");
    std::ofstream(stale, std::ios::binary) << std::string(1000, 'x');
    const Outcome outcome = run("--tape t.k7 --tape-writable --ms 10");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(stale));
}

// S-records, Intel HEX and K7 tapes carry their addresses; --load puts them there.
TEST_F(HeadlessProgram, LoadsProgramFilesAtTheirOwnAddresses) {
    std::ofstream(path("a.s19"), std::ios::binary) << "S00600004844521B\n"
                                                      "S1061000862A3900\nS9031000EC\n";
    ProgramFile second;
    second.segments.push_back({0x2000, {0xC6, 0x17, 0x39}}); // LDB #$17, RTS
    const std::vector<uint8_t> tape = writeK7Binary(second, "B");
    std::ofstream(path("b.k7"), std::ios::binary)
        .write(reinterpret_cast<const char*>(tape.data()), std::streamsize(tape.size()));
    std::ofstream(path("c.hex"), std::ios::binary) << writeIntelHex(second);
    Outcome outcome = run("--load a.s19 --load b.k7 --screen --type 'G 1000\rG 2000\r'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("A=2A"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("B=17"), std::string::npos) << outcome.out;
    EXPECT_EQ(run("--load c.hex --ms 10").status, 0);

    std::ofstream(path("bad.s19"), std::ios::binary) << "S1061000862A3901\n";
    std::ofstream(path("far.s19"), std::ios::binary) << "S104F000000B\n";
    const struct {
        const char* arguments;
        const char* error;
    } refused[] = {
        {"--load a.s19@1000", "--load a.s19 holds its own addresses: give it without @ADDR"},
        {"--load bad.s19", "cannot load bad.s19: line 1: bad checksum"},
        {"--load far.s19", "far.s19 does not fit in $0000-$3FFF or $8000-$DFFF"},
        {"--load none.k7", "cannot load none.k7: cannot read the file"},
    };
    for (const auto& c : refused) {
        outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos)
            << c.arguments << ": " << outcome.err;
    }
}

// What a scripted run tells on stderr, and how typed text reaches the machine.
TEST_F(HeadlessProgram, ScriptedRunsSayWhatHappened) {
    std::ofstream(path("short.rom"), std::ios::binary) << std::string(100, '\x12');
    std::ofstream(path("inv.bin"), std::ios::binary) << "\x12\x87"; // NOP, then no such code
    std::ofstream(path("lines.txt"), std::ios::binary) << "D 1000 1000\nxyz";
    std::ofstream(path("t.k7")).close();
    const struct {
        const char* arguments;
        std::vector<std::string> inErr;
        const char* inOut;
    } cases[] = {
        {"--rom short.rom --font short.rom --ms 1",
         {"warning: the ROM image short.rom is 100 bytes, not 16384",
          "warning: the font image short.rom is 100 bytes, not 4096"},
         ""},
        {"--stop-on-invalid --load inv.bin@1000 --type 'G 1000\\r'",
         {"notice: Illegal 6809 operation code. Processor paused\n",
          "stopped at the invalid operation code 87 at $1001 (A=00 B=00 X=1000 Y="},
         ""},
        // The last line of the file gets its Return.
        {"--type-file lines.txt --screen", {}, "> xyz\nUnknown command"},
        {"--type '\xC3\xA9\\r' --screen", {}, "> \xC3\xA9\nUnknown command"},
        {"--type 'L\\r'", {"a tape routine waited for a tape, but the unit was empty"}, ""},
        // Posted at every step of the wait, told once.
        {"--tape t.k7 --type 'S P 1000 1000\\r'", {"notice: K7 is write protected\n"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = run(std::string("--lang en ") + c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        for (const std::string& text : c.inErr) {
            const size_t at = outcome.err.find(text);
            EXPECT_NE(at, std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find(text, at + 1), std::string::npos) << outcome.err;
        }
        EXPECT_NE(outcome.out.find(c.inOut), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.err.find("times"), std::string::npos) << outcome.err;
    }
}

TEST_F(HeadlessProgram, TextNotReadByTheEndIsReported) {
    const Outcome outcome = run("--ms 1 --type 'H\\r'");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("2 typed characters were not read"), std::string::npos)
        << outcome.err;
}

// The notice's language: --lang, else the locale.
TEST_F(HeadlessProgram, ProtectedTapeNoticeGoesToStderr) {
    std::ofstream(path("t.k7")).close();
    const struct {
        const char* environment;
        const char* language;
        const char* notice;
    } cases[] = {
        {"LC_ALL=fr_FR.UTF-8", "--lang en", "K7 is write protected"},
        {"LC_ALL= LC_MESSAGES=en_GB.UTF-8", "--lang fr", "Fichier K7 protégé en écriture"},
        {"LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", "", "Fichier K7 protégé en écriture"},
        {"LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=fr_FR.UTF-8", "", "K7 is write protected"},
        {"LC_ALL= LC_MESSAGES= LANG=C", "", "K7 is write protected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.language);
        const Outcome outcome =
            run(std::string(c.language) + " --tape t.k7 --ms 300 --type 'S P 1000 1000\\r'",
                c.environment);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.err.find(std::string("notice: ") + c.notice), std::string::npos)
            << outcome.err;
    }
}

// The program in a pseudo-terminal of `columns` x `rows`, run in `folder`.
class PtyRun {
  public:
    PtyRun(const std::string& folder, std::vector<const char*> arguments, int columns, int rows) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        arguments.insert(arguments.begin(), QORVA_HEADLESS_PROGRAM);
        arguments.push_back(nullptr);
        child = ::forkpty(&terminal, nullptr, nullptr, &size);
        if (child == 0) {
            if (::chdir(folder.c_str()) == 0)
                ::execv(QORVA_HEADLESS_PROGRAM, const_cast<char* const*>(arguments.data()));
            ::_exit(127);
        }
    }
    ~PtyRun() {
        if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (terminal >= 0) ::close(terminal);
    }
    bool started() const { return child > 0; }
    // Reads the output until it holds `text`; false after 20 s or when the program is gone.
    bool readUntil(const std::string& text) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            pollfd in{terminal, POLLIN, 0};
            if (::poll(&in, 1, 100) <= 0) continue;
            char bytes[4096];
            const ssize_t got = ::read(terminal, bytes, sizeof bytes);
            if (got <= 0) return false; // the program is gone
            seen.append(bytes, size_t(got));
        }
        return true;
    }
    void type(const std::string& keys) {
        EXPECT_EQ(::write(terminal, keys.data(), keys.size()), ssize_t(keys.size()));
    }
    // The exit status after it ends; -1 if it did not end normally.
    int wait() {
        int status = -1;
        if (::waitpid(child, &status, 0) != child) return -1;
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int terminal = -1;
    pid_t child = -1;
    std::string seen;
};

// The status line speaks the machine's language, as its notices do.
TEST_F(HeadlessProgram, InteractiveStatusLineInFrench) {
    PtyRun pty(dir.path, {"--interactive", "--lang", "fr"}, 80, 30);
    ASSERT_TRUE(pty.started());
    EXPECT_TRUE(pty.readUntil("Ctrl-] quitter  Ctrl-\\ à froid  Echap réinit.")) << pty.seen;
    pty.type("\x1d");
    EXPECT_TRUE(pty.readUntil("\x1b[?1049l")) << pty.seen;
}

// A person at a terminal of the usual 80 x 24: the monitor's screen comes up, a typed command
// reaches it, the quit key ends the run and the terminal gets its modes and main screen back.
TEST_F(HeadlessProgram, InteractiveInATerminalUntilTheQuitKey) {
    std::ofstream(path("t.k7")).close();
    PtyRun pty(dir.path, {"--interactive", "--lang", "en", "--tape", "t.k7", "--tape-writable"}, 80,
               24);
    ASSERT_TRUE(pty.started());
    EXPECT_TRUE(pty.readUntil("Type H for help")) << pty.seen;
    // The keys come whole before the warning, which gets what is left of the 80 columns.
    EXPECT_TRUE(pty.readUntil("Ctrl-] quit  Ctrl-\\ cold start  Esc reset  |  ter")) << pty.seen;
    termios running{};
    ::tcgetattr(pty.terminal, &running);
    EXPECT_EQ(running.c_lflag & (ECHO | ICANON | ISIG), 0u);
    // An arrow key is swallowed whole; the line reaches the monitor as typed.
    pty.type("M 1000 41\x1b[A\rS A 1000 1000\r");
    EXPECT_TRUE(pty.readUntil("Saving A.BIN 1000-1000")) << pty.seen;
    pty.type("\x1d");
    EXPECT_TRUE(pty.readUntil("\x1b[?1049l")) << pty.seen;

    EXPECT_EQ(pty.wait(), 0);
    termios after{};
    ::tcgetattr(pty.terminal, &after);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON | ISIG), tcflag_t(ECHO | ICANON | ISIG));
    EXPECT_EQ(pty.seen.rfind("\x1b[?1049h", 0), 0u);
    EXPECT_NE(pty.seen.find("\x1b[?2004h"), std::string::npos); // pastes marked
    EXPECT_NE(pty.seen.find("\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l"), std::string::npos);
    // The tape written by the session was saved at quit.
    EXPECT_GT(std::filesystem::file_size(path("t.k7")), 0u);
}

// A block pasted into the terminal is typed as the window's paste is: its command keys are
// text, its line ends one Return each, and Esc stops what is left of it.
TEST_F(HeadlessProgram, InteractiveTakesAPastedBlock) {
    PtyRun pty(dir.path, {"--interactive", "--lang", "en"}, 100, 30);
    ASSERT_TRUE(pty.started());
    EXPECT_TRUE(pty.readUntil("Type H for help")) << pty.seen;
    pty.type("\x1b[200~M 1000 41 42\r\nD 1000 1001\n\x1d\x1c\x1b[201~");
    EXPECT_TRUE(pty.readUntil("1000  41 42")) << pty.seen;
    // A long one, stopped by Esc: the monitor resets and stays at its prompt.
    pty.type("\x1b[200~" + std::string(20000, 'x') + "\x1b[201~");
    EXPECT_TRUE(pty.readUntil("xxxxxxxx")) << pty.seen;
    pty.type("\x1b");
    EXPECT_TRUE(pty.readUntil("Reset")) << pty.seen;
    const size_t reset = pty.seen.rfind("Reset");
    ::usleep(200000);
    pty.type("\x1d");
    EXPECT_EQ(pty.wait(), 0);
    EXPECT_EQ(pty.seen.find("> x", reset), std::string::npos) << pty.seen.substr(reset);
}

// A tape command with the unit connected but empty says why nothing happens.
TEST_F(HeadlessProgram, InteractiveSaysWhenATapeRoutineWaitsForATape) {
    PtyRun pty(dir.path, {"--interactive", "--lang", "en"}, 100, 30);
    ASSERT_TRUE(pty.started());
    EXPECT_TRUE(pty.readUntil("Type H for help")) << pty.seen;
    EXPECT_EQ(pty.seen.find("terminal smaller"), std::string::npos);
    pty.type("L\r");
    EXPECT_TRUE(pty.readUntil("waiting for a tape: the unit is empty (Esc resets)")) << pty.seen;
    pty.type("\x1d");
    EXPECT_EQ(pty.wait(), 0);
}

} // namespace
