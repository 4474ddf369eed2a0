// The install tree: the build installed into a temporary prefix, its files, its launcher, and
// the installed programs run from there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Installs the build once into a temporary prefix and checks the result from outside: files by
// their bytes and text, programs by their exit status and output. The fixture's tests share that
// one prefix, so a test that changes it has to put it back. They run their commands through a
// shell in the temporary folder, while the launcher tests at the end start programs directly,
// because their paths hold characters a shell would interpret. Both ways of running fill an
// Outcome, whose status is -1 when the awaited process did not exit normally. The launcher tests
// also parse the Exec value back into arguments, to compare it with the path they began from.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, not as an error. Searches for expected
// text therefore fail on a missing file, and a caller may poll for a file that does not exist yet.
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shell looks the tool up and exits with 0 when it finds it. The name goes into the command
// unquoted, so pass plain tool names only.
bool onPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// No window system at all: what runs here must not need one.
constexpr const char* NO_DISPLAY = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

class InstallTree : public ::testing::Test {
  protected:
    // These members are static because GoogleTest builds a new fixture object for each test, while
    // the install is made once for the whole suite.
    static inline TempDir* temp = nullptr;
    static inline std::string prefix;
    // Starts at a value SetUp rejects, so tests run only after an install that really exited with
    // 0.
    static inline int installStatus = -1;

    static void SetUpTestSuite() {
        temp = new TempDir;
        prefix = temp->path + "prefix";
        // The single quotes keep paths with blanks in one piece. The log goes beside the prefix,
        // not into it, so it never counts as part of the installed tree.
        const std::string command = "'" QORVA_CMAKE "' --install '" QORVA_BUILD_DIR "' --prefix '" +
                                    prefix + "' >'" + temp->path + "install.log' 2>&1";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256, and WEXITSTATUS turns it into 1 again.
        installStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static void TearDownTestSuite() {
        delete temp;
        temp = nullptr;
    }
    // A fatal failure here keeps the test body from running, so a broken install shows up as its
    // own log instead of as many missing files.
    void SetUp() override { ASSERT_EQ(installStatus, 0) << slurp(temp->path + "install.log"); }

    static std::string installed(const std::string& relative) { return prefix + "/" + relative; }

    // Runs a shell command line in the temporary folder.
    static Outcome run(const std::string& commandLine) {
        // The cd lets tests use relative names. Standard input is empty, so a program that reads
        // it meets end of file instead of hanging the test. The redirections bind to the last
        // command of the line, and callers quote their own paths.
        const std::string command =
            "cd '" + temp->path + "' && " + commandLine + " >out.txt 2>err.txt </dev/null";
        Outcome outcome;
        const int raw = std::system(command.c_str());
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // The next call overwrites both files, so their text is copied into the outcome before
        // returning.
        outcome.out = slurp(temp->path + "out.txt");
        outcome.err = slurp(temp->path + "err.txt");
        return outcome;
    }

    // The [Desktop Entry] group of the launcher as key => value.
    static std::map<std::string, std::string> launcherEntries() {
        std::ifstream in(installed("share/applications/org.qorva.Qorva.desktop"));
        std::map<std::string, std::string> entries;
        std::string line;
        bool inEntry = false;
        while (std::getline(in, line)) {
            // Each group header switches collecting on or off, so keys of a later group cannot
            // replace those of the main one.
            if (!line.empty() && line[0] == '[') inEntry = line == "[Desktop Entry]";
            // Only the first equals sign splits the line: "Exec=a b=c" gives the key "Exec" and
            // the value "a b=c".
            const size_t equals = line.find('=');
            if (inEntry && equals != std::string::npos)
                entries[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return entries;
    }
};

// A missing file gives false, and so does a folder, although folders usually carry the execute bit
// too. Only the owner's bit is looked at, and symbolic links are followed.
bool executable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

TEST_F(InstallTree, HoldsTheProgramsTheShippedFilesAndTheManualPages) {
    for (const char* program : {"bin/qorva", "bin/qorva-headless", "bin/qorva-asm"})
        EXPECT_TRUE(executable(installed(program))) << program;
    // The files the choosers open on, at their exact sizes, with the monitor's listing and
    // symbols beside them.
    EXPECT_EQ(readFile(installed("share/qorva/qorva-monitor.rom")),
              readFile(QORVA_BUILD_DIR "/qorva-monitor.rom"));
    // The comparison above would also hold for two empty results; the exact size rules that out.
    EXPECT_EQ(readFile(installed("share/qorva/qorva-monitor.rom")).size(), 16384u);
    EXPECT_EQ(readFile(installed("share/qorva/qorva-font.fnt")).size(), 4096u);
    EXPECT_NE(slurp(installed("share/qorva/qorva-monitor.lst")).find("PUTCH"), std::string::npos);
    // Only the first two hex digits are matched, so the routine may move as long as its address
    // still begins with F8.
    EXPECT_NE(slurp(installed("share/qorva/qorva-monitor.sym")).find("PUTCH $F8"),
              std::string::npos);
    // The about dialog's web page button opens the README shipped here.
    EXPECT_NE(slurp(installed("share/qorva/README.md")).find("# QORVA"), std::string::npos);
    // The README's map points at the user manual, which sits where it says, doc/manual.md.
    EXPECT_NE(slurp(installed("share/qorva/doc/manual.md")).find("# QORVA user manual"),
              std::string::npos);
    // A missing file reads as empty, so this one check covers both a licence that is absent and
    // one without text.
    for (const char* licence : {"share/qorva/LICENSE", "share/qorva/OFL-1.1-Terminus.txt"})
        EXPECT_FALSE(slurp(installed(licence)).empty()) << licence;
    // The manual pages compressed, with the package's copyright and changelog.
    for (const char* page : {"qorva", "qorva-headless", "qorva-asm"}) {
        // gzip writes the page to standard output and leaves the installed file compressed, as the
        // later tests need it.
        const Outcome text =
            run("gzip -dc '" + installed(std::string("share/man/man1/") + page + ".1.gz") + "'");
        EXPECT_EQ(text.status, 0) << page;
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with". The other tests use the same idiom.
        EXPECT_EQ(text.out.rfind(".TH ", 0), 0u) << page;
        EXPECT_NE(text.out.find(".SH SYNOPSIS"), std::string::npos) << page;
    }
    EXPECT_NE(slurp(installed("share/doc/qorva/copyright")).find("License: Expat"),
              std::string::npos);
    const Outcome changelog = run("gzip -dc '" + installed("share/doc/qorva/changelog.gz") + "'");
    // The first entry must name the version of this build. The closing parenthesis matters:
    // without it, version 1.2 would also accept an entry for 1.20.
    EXPECT_EQ(changelog.out.rfind("qorva (" QORVA_VERSION ")", 0), 0u) << changelog.out;
    // The id has to equal the file name of the installed launcher, since that is how the metadata
    // is tied to it.
    EXPECT_NE(slurp(installed("share/metainfo/org.qorva.Qorva.metainfo.xml"))
                  .find("<launchable type=\"desktop-id\">org.qorva.Qorva.desktop</launchable>"),
              std::string::npos);
}

TEST_F(InstallTree, TheIconComesInEveryUsualSize) {
    EXPECT_NE(slurp(installed("share/icons/hicolor/scalable/apps/qorva.svg")).find("<svg"),
              std::string::npos);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string name = "share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/qorva.png";
        const std::vector<uint8_t> png = readFile(installed(name));
        // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
        // 4 of width and 4 of height. The check is fatal because the reads below index the bytes
        // without a bounds check.
        ASSERT_GE(png.size(), 24u) << name;
        // Byte 0 of the signature is not a letter; the name stands in bytes 1 to 3.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << name;
        // The IHDR chunk's width and height, big-endian, right after the signature.
        auto word = [&](size_t at) {
            // The first byte is the highest: 0, 0, 1, 0 gives 1 << 8, which is 256.
            return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        };
        // The width starts at 8 + 4 + 4 = 16, after the signature and the chunk's length and type;
        // the height follows at 20.
        EXPECT_EQ(word(16), size) << name;
        EXPECT_EQ(word(20), size) << name;
    }
}

TEST_F(InstallTree, TheLauncherStartsTheInstalledProgramWithItsIcon) {
    // Looking up an absent key with [] gives an empty string, so a missing entry fails its
    // comparison instead of stopping the test. That lookup may insert, so the map cannot be const.
    std::map<std::string, std::string> entry = launcherEntries();
    EXPECT_EQ(entry["Type"], "Application");
    EXPECT_EQ(entry["Name"], "QORVA");
    // The file the file manager opens comes last (%f), one at a time.
    EXPECT_EQ(entry["Exec"], installed("bin/qorva") + " %f");
    // This has to be the same type that the MIME package below declares, or the launcher would not
    // be offered for the tape files. The semicolon ends a list item.
    EXPECT_EQ(entry["MimeType"], "application/x-goupil-k7;");
    EXPECT_EQ(entry["TryExec"], installed("bin/qorva"));
    EXPECT_EQ(entry["Terminal"], "false");
    EXPECT_EQ(entry["Icon"], "qorva");
    EXPECT_NE(entry["Categories"].find("Emulator;"), std::string::npos);
    EXPECT_FALSE(entry["Comment"].empty());
    EXPECT_TRUE(fs::exists(installed("share/icons/hicolor/48x48/apps/" + entry["Icon"] + ".png")));
    // The K7 tape's type, declared for the desktop's database, by its extension.
    const std::string mime = slurp(installed("share/mime/packages/org.qorva.Qorva.xml"));
    EXPECT_NE(mime.find("<mime-type type=\"application/x-goupil-k7\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.k7\"/>"), std::string::npos);
    // The Exec line itself runs the installed program, as a launcher runs it with no file.
    std::string exec = entry["Exec"];
    // The 3 is the length of " %f". If the field code were absent, find would give npos and erase
    // would throw, which also fails the test.
    exec.erase(exec.find(" %f"), 3);
    // The value goes to the shell unquoted because it is already a command line; adding quotes
    // would turn it into a single program name.
    const Outcome started = run(std::string(NO_DISPLAY) + " " + exec + " --version");
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(started.out.rfind("qorva " QORVA_VERSION, 0), 0u) << started.out;
}

TEST_F(InstallTree, TheLauncherAndTheMetainfoPassTheirValidators) {
    if (!onPath("desktop-file-validate") || !onPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
    Outcome launcher = run("desktop-file-validate '" +
                           installed("share/applications/org.qorva.Qorva.desktop") + "'");
    EXPECT_EQ(launcher.status, 0) << launcher.out << launcher.err;
    // The validator can print hints and still exit with 0, so silence is asked for as well.
    EXPECT_EQ(launcher.out + launcher.err, "");
    // Without --no-net the result could depend on whether the machine reaches the network.
    Outcome metainfo = run("appstreamcli validate --no-net '" +
                           installed("share/metainfo/org.qorva.Qorva.metainfo.xml") + "'");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
}

TEST_F(InstallTree, TheTapeTypeBuildsIntoTheDesktopsDatabase) {
    if (!onPath("update-mime-database")) GTEST_SKIP() << "shared-mime-info is not installed";
    // A database of its own, as the package's trigger builds the system's.
    fs::create_directories(temp->path + "mime/packages");
    // update-mime-database takes the parent folder and reads the descriptions from its packages
    // subfolder, so the file must be in place there before the tool runs.
    fs::copy_file(installed("share/mime/packages/org.qorva.Qorva.xml"),
                  temp->path + "mime/packages/org.qorva.Qorva.xml");
    const Outcome built = run("update-mime-database '" + temp->path + "mime'");
    EXPECT_EQ(built.status, 0) << built.err;
    // Lines of globs2 have the form weight:type:pattern. The search starts at the type, so the
    // weight is left open.
    EXPECT_NE(slurp(temp->path + "mime/globs2").find("application/x-goupil-k7:*.k7"),
              std::string::npos);
}

TEST_F(InstallTree, TheManualPagesRenderWithoutWarnings) {
    if (!onPath("man")) GTEST_SKIP() << "man is not installed";
    for (const char* page : {"qorva", "qorva-headless", "qorva-asm"}) {
        // A fixed width keeps the layout independent of the terminal. --warnings sends formatting
        // complaints to standard error, which is why that stream must be empty below, and -l takes
        // a file path instead of searching the installed manuals.
        const Outcome shown = run(std::string("MANWIDTH=80 man --warnings -l '") +
                                  installed(std::string("share/man/man1/") + page + ".1.gz") + "'");
        EXPECT_EQ(shown.status, 0) << page << shown.err;
        EXPECT_EQ(shown.err, "") << page;
        EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page;
        EXPECT_NE(shown.out.find(page), std::string::npos) << page;
    }
}

TEST_F(InstallTree, TheInstalledRunnerBootsTheShippedMonitorAndFont) {
    // The doubled backslash in the typed text reaches the program as two characters, a backslash
    // and an r, not as a carriage return. The single quotes keep the shell from changing them.
    const Outcome booted =
        run("'" + installed("bin/qorva-headless") + "' --rom '" +
            installed("share/qorva/qorva-monitor.rom") + "' --font '" +
            installed("share/qorva/qorva-font.fnt") + "' --screen --type 'D F800 F80F\\r'");
    EXPECT_EQ(booted.status, 0) << booted.err;
    // The newline is part of the match, so the banner must be the whole first line of the output.
    EXPECT_EQ(booted.out.rfind("QORVA monitor 1.0\n", 0), 0u) << booted.out;
    // The dump shows the jump table the monitor's image holds at $F800.
    EXPECT_NE(booted.out.find("F800  7E"), std::string::npos) << booted.out;
}

TEST_F(InstallTree, EveryProgramAnswersHelpAndVersionWithoutADisplay) {
    for (const char* program : {"qorva", "qorva-headless", "qorva-asm"}) {
        const std::string path = "'" + installed(std::string("bin/") + program) + "'";
        const Outcome help = run(std::string(NO_DISPLAY) + " " + path + " --help");
        EXPECT_EQ(help.status, 0) << program << help.err;
        EXPECT_EQ(help.out.rfind(std::string("usage: ") + program + " [options]", 0), 0u)
            << program << "\n"
            << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << program;
        EXPECT_EQ(help.err, "") << program;

        const Outcome version = run(std::string(NO_DISPLAY) + " " + path + " --version");
        EXPECT_EQ(version.status, 0) << program << version.err;
        EXPECT_EQ(version.out.rfind(std::string(program) + " " QORVA_VERSION, 0), 0u)
            << program << ": " << version.out;
        // Exactly one newline: the version answer is a single finished line, fit for scripts to
        // read.
        EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;
        EXPECT_EQ(version.err, "") << program;
    }
}

TEST_F(InstallTree, TheWindowFindsItsFilesFromWhereverTheTreeIsMoved) {
    const Outcome here = run(std::string(NO_DISPLAY) + " '" + installed("bin/qorva") + "' --help");
    // The help text names the folder the program looks in, so it shows which location was worked
    // out without opening a window.
    EXPECT_NE(here.out.find("in " + prefix + "/share/qorva/."), std::string::npos) << here.out;

    const std::string moved = temp->path + "elsewhere/opt";
    // Rename does not create missing folders, so the parent has to exist first; the target itself
    // must not be there yet.
    fs::create_directories(fs::path(moved).parent_path());
    fs::rename(prefix, moved);
    const Outcome there = run(std::string(NO_DISPLAY) + " '" + moved + "/bin/qorva' --help");
    // The tree goes back before the result is checked, because the other tests read from the same
    // prefix.
    fs::rename(moved, prefix);
    EXPECT_NE(there.out.find("in " + moved + "/share/qorva/."), std::string::npos) << there.out;
}

TEST_F(InstallTree, TheWindowRefusesBadOptionsBeforeAnyWindow) {
    // Each message is compared as a beginning only, so some stop before the path or the detail
    // that follows. The missing tape is looked up in the temporary folder, and "." names that
    // folder itself, which cannot be read as a font image.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "qorva: unknown option --bogus (see --help)\n"},
        {"--lang de", "qorva: --lang takes fr or en, not de\n"},
        {"--rom", "qorva: --rom needs a value\n"},
        {"--tape missing.k7", "qorva: cannot read the tape "},
        {"--load prog.bin", "qorva: --load needs FILE@ADDR"},
        {"--fullscreen --font .", "qorva: cannot read the font image "},
    };
    for (const auto& c : cases) {
        // The arguments are left unquoted so that the shell splits them: "--lang de" arrives as an
        // option and its value.
        const Outcome refused =
            run(std::string(NO_DISPLAY) + " '" + installed("bin/qorva") + "' " + c.arguments);
        EXPECT_EQ(refused.status, 1) << c.arguments;
        EXPECT_EQ(refused.err.rfind(c.message, 0), 0u) << c.arguments << "\n" << refused.err;
        EXPECT_EQ(refused.out, "") << c.arguments;
    }
}

// A string value of a desktop entry as read: its escapes undone.
std::string unescapedValue(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        // An escape other than these four letters gives the character itself, which also covers
        // the doubled backslash: a\sb becomes "a b", and a\\b becomes a\b.
        text += next == 's'   ? ' '
                : next == 'n' ? '\n'
                : next == 't' ? '\t'
                : next == 'r' ? '\r'
                              : next;
    }
    return text;
}

// The Exec line as a launcher takes it apart: the value's escapes undone, then the arguments
// split at blanks outside double quotes, the quotes' own escapes undone, %% made %.
std::vector<std::string> execArguments(const std::string& value) {
    // The order matters because a backslash is escaped twice. For a folder named back\slash the
    // file holds back\\\\slash; this step leaves back\\slash, and the quote handling below leaves
    // back\slash.
    const std::string line = unescapedValue(value);
    std::vector<std::string> arguments;
    std::string argument;
    // "started" tells an empty quoted argument from no argument at all: a pair of quotes with
    // nothing inside counts as one, while two blanks in a row add none.
    bool inQuotes = false, started = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a backslash escapes only the double quote, the backtick, the dollar sign
        // and itself. Before another character it stays in the argument.
        if (inQuotes && c == '\\' && i + 1 < line.size() &&
            std::string("\"`$\\").find(line[i + 1]) != std::string::npos) {
            argument += line[++i];
        } else if (c == '"') {
            inQuotes = !inQuotes;
            started = true;
        } else if (c == ' ' && !inQuotes) {
            if (started) arguments.push_back(argument);
            argument.clear();
            started = false;
        } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
            // Stepping to the second percent sign and adding that one turns %% into %. A single
            // one, as in %f, takes the last branch and stays visible to the caller.
            argument += line[++i];
            started = true;
        } else {
            argument += c;
            started = true;
        }
    }
    // No blank follows the last argument, so it has to be added here.
    if (started) arguments.push_back(argument);
    return arguments;
}

// The [Desktop Entry] values of a launcher file, as written.
std::map<std::string, std::string> entriesOf(const std::string& file) {
    // Lines are read before escapes are undone. A newline in a path must therefore be written as
    // an escape; a raw one would cut the value short and fail the comparison.
    std::ifstream in(file);
    std::map<std::string, std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

// Runs `arguments` without a shell, in no window system; the exit status and what it wrote.
Outcome runProgram(const std::vector<std::string>& arguments, const std::string& scratch) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Both streams share this one file and its write position, so they follow each other in
        // it. That is why messages are found in "out" and "err" stays empty. Truncating drops the
        // text of an earlier run, as callers reuse the same scratch file.
        const int out = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // This runs in the child only, so the environment of the test program is left alone.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ::unsetenv(name);
        // The pointers borrow from the argument strings, which stay alive until the new program
        // replaces the child.
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execvp needs the null at the end of the list and returns only when it fails. The child
        // then leaves with 127, as a shell does for an unknown command, and uses _exit so that the
        // test program's exit handlers and buffered output are not run a second time.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = slurp(scratch);
    return outcome;
}

// Writes the launcher for a program at `program` with the install's own script.
Outcome writeLauncher(const std::string& program, const std::string& out,
                      const std::string& scratch) {
    // CMake takes the definitions into account only when they stand before -P. Each list element
    // arrives as one argument, whatever characters the path holds.
    return runProgram({QORVA_CMAKE, "-DQORVA_PROGRAM=" + program,
                       "-DQORVA_LAUNCHER_IN=" QORVA_SOURCE_DIR "/data/org.qorva.Qorva.desktop.in",
                       "-DQORVA_LAUNCHER_OUT=" + out, "-P",
                       QORVA_SOURCE_DIR "/data/write_launcher.cmake"},
                      scratch);
}

// Every character a desktop entry reserves, in the folder the program is installed under:
// the launcher names exactly that program, passes the validator, and a real launcher (GLib's,
// where it is installed) starts it. What the format cannot carry to every launcher is refused
// with a message instead of being written wrong.
TEST(Launcher, AnyInstallFolderIsQuotedAndEscapedAsTheFormatAsks) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    // Both tools are optional: without them the launcher is still written, parsed and compared,
    // and only the outside checks drop out.
    const bool validator = onPath("desktop-file-validate"), launcher = onPath("gio");
    // Each name is placed after "in ", so even the "plain" case has a blank in its path.
    const char* const written[] = {"plain",     "a b",        "it's",     "no#1",
                                   "a;b",       "this&that",  "~home",    "two\nlines",
                                   "tab\there", "say \"hi\"", "$HOME",    "back\\slash",
                                   "`date`",    "*?<>|()",    "--option", "\xC3\xA9t\xC3\xA9"};
    for (const char* name : written) {
        SCOPED_TRACE(name);
        const std::string folder = temp.path + "in " + name + "/bin/";
        fs::create_directories(folder);
        const std::string program = folder + "qorva", marker = temp.file("started");
        std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$0\" >'" << marker << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        const std::string desktop = temp.file("qorva.desktop");
        const Outcome made = writeLauncher(program, desktop, temp.file("log"));
        ASSERT_EQ(made.status, 0) << made.out;
        std::map<std::string, std::string> entry = entriesOf(desktop);
        // The program, then the file the file manager hands it.
        EXPECT_EQ(execArguments(entry["Exec"]), (std::vector<std::string>{program, "%f"}))
            << entry["Exec"];
        EXPECT_EQ(unescapedValue(entry["TryExec"]), program);
        if (validator) {
            const Outcome checked =
                runProgram({"desktop-file-validate", desktop}, temp.file("log"));
            EXPECT_EQ(checked.status, 0) << checked.out;
            EXPECT_EQ(checked.out, "");
        }
        if (launcher) {
            // A marker left from the previous name would end the wait below at once and be
            // compared with the wrong path.
            fs::remove(marker);
            const Outcome launched = runProgram({"gio", "launch", desktop}, temp.file("log"));
            EXPECT_EQ(launched.status, 0) << launched.out;
            // The launch command may return before the program has written anything, so the marker
            // is polled, up to 500 times 10 ms, or about 5 seconds.
            for (int wait = 0; wait < 500 && slurp(marker).empty(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(slurp(marker), program);
        }
        fs::remove_all(temp.path + "in " + name);
    }
    // Two names with a percent sign, which introduces field codes in an Exec line, and one with a
    // control character. No program is created for them: the script has to refuse on the path
    // alone.
    for (const char* name : {"100%", "%f", "bell\a"}) {
        SCOPED_TRACE(name);
        // A name not used in the loop above, so a launcher written there cannot be mistaken for
        // one written in spite of the refusal.
        const std::string desktop = temp.file("refused.desktop");
        const Outcome refused =
            writeLauncher(temp.path + name + "/bin/qorva", desktop, temp.file("log"));
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.out.find("The launcher cannot name"), std::string::npos) << refused.out;
        EXPECT_FALSE(fs::exists(desktop));
    }
}

// The same through a real install: into a prefix full of reserved characters the launcher
// starts the installed program; into one it cannot name nothing is installed at all.
TEST(Launcher, AnInstallIntoAnOddPrefixStartsThereOrPutsNothingInPlace) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    // Every reserved character but the backslash, which CMake itself cannot install under.
    const std::string odd = temp.path + "it's #1; a&b ~ $x \"q\" `c` *? \t\n(p)";
    Outcome installed =
        runProgram({QORVA_CMAKE, "--install", QORVA_BUILD_DIR, "--prefix", odd}, temp.file("log"));
    ASSERT_EQ(installed.status, 0) << installed.out;
    std::map<std::string, std::string> entry =
        entriesOf(odd + "/share/applications/org.qorva.Qorva.desktop");
    std::vector<std::string> exec = execArguments(entry["Exec"]);
    // Fatal on a mismatch, because the next line removes the last argument and relies on it being
    // the field code.
    ASSERT_EQ(exec, (std::vector<std::string>{odd + "/bin/qorva", "%f"})) << entry["Exec"];
    exec.pop_back(); // no file to open: the field code goes, as a launcher drops it
    exec.push_back("--version");
    const Outcome version = runProgram(exec, temp.file("log"));
    EXPECT_EQ(version.status, 0) << version.out;
    EXPECT_EQ(version.out.rfind("qorva " QORVA_VERSION, 0), 0u) << version.out;

    const std::string refusedPrefix = temp.path + "with %f";
    const Outcome refused = runProgram(
        {QORVA_CMAKE, "--install", QORVA_BUILD_DIR, "--prefix", refusedPrefix}, temp.file("log"));
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.out.find("percent sign"), std::string::npos) << refused.out;
    // The prefix folder itself must be absent, so the refusal has to leave behind not even an
    // empty folder.
    EXPECT_FALSE(fs::exists(refusedPrefix));
}

} // namespace
