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

#include "support/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

class HeadlessProgram : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
    std::string path(const std::string& name) const { return dir.file(name); }

    static std::string slurp(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the program in the test's folder with `arguments` (shell words), after the
    // variable assignments in `environment`.
    Outcome run(const std::string& arguments, const std::string& environment = "") const {
        const std::string command = "cd '" + dir.path + "' && " + environment + " '" +
                                    QORVA_HEADLESS_PROGRAM "' " + arguments + " >out.txt 2>err.txt";
        Outcome outcome;
        const int raw = std::system(command.c_str());
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = slurp(path("out.txt"));
        outcome.err = slurp(path("err.txt"));
        return outcome;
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
        {"--rom missing.rom", "cannot read the ROM image missing.rom"},
        {"--font .", "cannot read the font image ."},
        {"--tape missing.k7", "cannot read the tape missing.k7 (--tape-writable starts a new one)"},
        {"--load prog.bin", "--load needs FILE@ADDR"},
        {"--load missing.bin@1000", "cannot read missing.bin"},
        {"--interactive", "--interactive needs a terminal on stdin and stdout"},
        {"-i --settle 5", "--ms, --cycles and --settle do not apply"},
    };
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

// A person at a terminal: the monitor's screen comes up, a typed command reaches it, the
// quit key ends the run and the terminal gets its modes and main screen back.
TEST_F(HeadlessProgram, InteractiveInATerminalUntilTheQuitKey) {
    std::ofstream(path("t.k7")).close();
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::chdir(dir.path.c_str()) == 0)
            ::execl(QORVA_HEADLESS_PROGRAM, QORVA_HEADLESS_PROGRAM, "--interactive", "--lang", "en",
                    "--tape", "t.k7", "--tape-writable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    auto readUntil = [&](const std::string& text) {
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
    };
    auto type = [&](const std::string& keys) {
        EXPECT_EQ(::write(terminal, keys.data(), keys.size()), ssize_t(keys.size()));
    };

    EXPECT_TRUE(readUntil("Type H for help")) << seen;
    EXPECT_TRUE(readUntil("Ctrl-] quit")) << seen;
    termios running{};
    ::tcgetattr(terminal, &running);
    EXPECT_EQ(running.c_lflag & (ECHO | ICANON | ISIG), 0u);
    // An arrow key is swallowed whole; the line reaches the monitor as typed.
    type("M 1000 41\x1b[A\rS A 1000 1000\r");
    EXPECT_TRUE(readUntil("Saving A.BIN 1000-1000")) << seen;
    type("\x1d");
    EXPECT_TRUE(readUntil("\x1b[?1049l")) << seen;

    int status = -1;
    if (::waitpid(child, &status, 0) != child) ::kill(child, SIGKILL);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    termios after{};
    ::tcgetattr(terminal, &after);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON | ISIG), tcflag_t(ECHO | ICANON | ISIG));
    EXPECT_EQ(seen.rfind("\x1b[?1049h", 0), 0u);
    EXPECT_NE(seen.find("\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l"), std::string::npos);
    ::close(terminal);
    // The tape written by the session was saved at quit.
    EXPECT_GT(std::filesystem::file_size(path("t.k7")), 0u);
}

} // namespace
