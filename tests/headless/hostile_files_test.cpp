// qorva-headless given what a user may really name: FIFOs, devices, links, huge files, bad
// addresses and a disk that fills up. Nothing hangs, nothing is lost, the user is told.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the real qorva-headless program through the shell on awkward files and addresses, and
// judges it by its exit status, its stderr text and what is left on disk. A test builds its files
// in a temporary folder, then run() enters that folder, starts the program under a time limit and
// returns the status and the text of err.txt in an Outcome. Tests that depend on file permissions
// pass run() the prefix from asOrdinaryUser(), because the superuser would bypass them.
struct Outcome {
    int status = -1; // -1 when a signal ended the program
    std::string err;
};

// GoogleTest builds a new fixture object for each test, so the tests do not share a folder and may
// reuse names such as t.k7.
class HostileFiles : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
    // Gives the full path of a file that the command line can name relatively, since run() changes
    // into the same folder first.
    std::string path(const std::string& name) const { return dir.file(name); }

    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string slurp(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The prefix that runs the program as an ordinary user, for whom permissions hold: the
    // superuser drops to nobody, and the folder is opened to it.
    std::string asOrdinaryUser() const {
        // An ordinary user needs no prefix. Root would read a file of mode 0 and write into a
        // folder of mode 0555 regardless, so without the drop the permission tests would meet no
        // refusal.
        if (::geteuid() != 0) return "";
        ::chmod(dir.path.c_str(), 0777);
        // The shell opens err.txt before setpriv starts, so the redirection still works with
        // root's rights.
        return "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }

    // Runs the program in the folder after `prefix` (a ulimit, say), with a time limit so a
    // program that blocks fails the test instead of hanging it.
    Outcome run(const std::string& arguments, const std::string& prefix = "") const {
        // The arguments are pasted in unquoted, so a caller must quote blanks and escape a $
        // itself. The prefix stands before timeout: setpriv takes the rest as its command, while a
        // shell builtin such as ulimit must bring its own semicolon and then applies to what the
        // same shell starts next.
        const std::string command = "cd '" + dir.path + "' && " + prefix + " timeout 20 '" +
                                    QORVA_HEADLESS_PROGRAM "' " + arguments +
                                    " >/dev/null 2>err.txt";
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // timeout passes on the program's own status, or gives 124 when the 20 seconds run out.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.err = slurp("err.txt");
        return outcome;
    }
};

TEST_F(HostileFiles, WhatIsNotARegularFileIsRefusedAtOnce) {
    // Opening a FIFO to read blocks until a writer comes, and none does here. Mode 0600 lets the
    // owner read it, so the refusal is not a matter of permissions.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    // The two links point at each other, so following either one never reaches a file. A link may
    // be created before its target exists.
    fs::create_symlink("loop2", path("loop1"));
    fs::create_symlink("loop1", path("loop2"));
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--type-file fifo", "cannot read the text to type from fifo"},
        {"--type-file /dev/zero", "cannot read the text to type from /dev/zero"},
        {"--rom fifo", "cannot read the ROM image fifo"},
        {"--font /dev/zero", "cannot read the font image /dev/zero"},
        {"--font fifo", "cannot read the font image fifo"},
        {"--tape fifo", "cannot read the tape fifo"},
        {"--tape fifo --tape-writable", "cannot read the tape fifo"},
        {"--tape loop1", "cannot read the tape loop1"},
        {"--tape loop1 --tape-writable", "cannot create the tape loop1"},
        {"--load fifo@1000", "cannot read fifo"},
        {"--load /dev/zero@1000", "cannot read /dev/zero"},
        {"--rom folder", "cannot read the ROM image folder"},
        {"--font folder", "cannot read the font image folder"},
        {"--tape folder", "cannot read the tape folder"},
        {"--tape folder --tape-writable", "cannot read the tape folder"},
        {"--tape /dev/null --tape-writable", "cannot read the tape /dev/null"},
        {"--type-file folder", "cannot read the text to type from folder"},
        {"--load folder@1000", "cannot read folder"},
        {"--screenshot folder", "cannot write the screenshot folder"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments << " (124: it blocked)";
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.err;
    }
    // The runs with --tape-writable must not have put a regular file in the FIFO's place.
    EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);
}

TEST_F(HostileFiles, SizesAndAddressesAreCheckedBeforeReading) {
    std::ofstream(path("prog.bin"), std::ios::binary) << "\x39";
    std::ofstream(path("big.txt")).close();
    // One byte over the limit: 1048577 against 1048576.
    fs::resize_file(path("big.txt"), (1 << 20) + 1);
    std::ofstream(path("huge.bin")).close();
    // The constant must be long long, since a shift by 40 does not fit an int. It gives the
    // 1099511627776 bytes quoted in the message below.
    fs::resize_file(path("huge.bin"), 1LL << 40); // sparse: reading it whole would not end well
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--load prog.bin@-1", "--load needs FILE@ADDR with ADDR 1 to 4 hex digits"},
        {"--load 'prog.bin@ 1A'", "--load needs FILE@ADDR with ADDR 1 to 4 hex digits"},
        {"--load prog.bin@+10", "--load needs FILE@ADDR with ADDR 1 to 4 hex digits"},
        {"--load prog.bin@0x-1", "--load needs FILE@ADDR with ADDR 1 to 4 hex digits"},
        {"--load prog.bin@12345", "--load needs FILE@ADDR with ADDR 1 to 4 hex digits"},
        {"--load huge.bin@0", "huge.bin (1099511627776 bytes) does not fit in $0000-$3FFF"},
        {"--type-file big.txt", "is larger than the 1048576 bytes a typed file may hold"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.err;
    }
    // The accepted spellings, 0x and $, in one run. The one-byte file at $3FFF just fits, taking
    // the last address before $4000. The backslash keeps the $ from the shell, which would
    // otherwise expand $3 to nothing and leave fff, a valid address that would hide the mistake.
    EXPECT_EQ(run("--load prog.bin@0x8000 --load prog.bin@\\$3fff --ms 1").status, 0);
}

TEST_F(HostileFiles, ALinkedTapeIsSavedThroughTheLink) {
    fs::create_directory(path("tapes"));
    std::ofstream(path("tapes/real.k7")).close();
    fs::create_symlink("tapes/real.k7", path("link.k7"));
    const Outcome outcome =
        run("--tape link.k7 --tape-writable --type 'M 1000 86 2A 39\\rS P 1000 1002\\r'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // A save that renamed a new file over link.k7 would leave a regular file here and the real
    // tape empty.
    EXPECT_TRUE(fs::is_symlink(path("link.k7")));
    // A header of 20 + 14 bytes, a data block of 20 + 5 for the three bytes saved, and an end
    // block of 20: 79 in all.
    EXPECT_EQ(fs::file_size(path("tapes/real.k7")), 20u + 14 + 20 + 5 + 20);
}

TEST_F(HostileFiles, AFullDiskKeepsTheOldTapeAndScreenshotAndSaysSo) {
    // An old tape of 60 bytes: one end block of 20, three times over.
    const std::string endBlock = std::string(15, '\x01') + "\x3C\x5A\xFF\x02\x00";
    std::ofstream(path("t.k7"), std::ios::binary) << endBlock << endBlock << endBlock;
    std::ofstream(path("shot.bmp"), std::ios::binary) << "old picture";
    // ulimit -f counts blocks of 512 bytes: the tape grows past it, the bitmap is far past.
    const std::string fill = "F 1000 1FFF 41\\rS BIG 1000 1FFF\\r";
    // Saving $1000-$1FFF puts 4096 bytes on the tape, against a limit of 2 x 512 = 1024. The limit
    // also covers err.txt, so the messages have to stay short.
    const Outcome outcome = run(
        "--tape t.k7 --tape-writable --type '" + fill + "' --screenshot shot.bmp", "ulimit -f 2;");
    // Writing past the limit raises SIGXFSZ, which by default ends a process. Both messages are
    // expected, so the failure of one file must not keep the other from being reported.
    EXPECT_EQ(outcome.status, 1) << "not killed by SIGXFSZ\n" << outcome.err;
    // The tape is named by its full path although the option gave a relative one; the screenshot
    // is named as typed.
    EXPECT_NE(outcome.err.find("the tape could not be written back to " + path("t.k7")),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("cannot write the screenshot shot.bmp"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(slurp("t.k7"), endBlock + endBlock + endBlock);
    EXPECT_EQ(slurp("shot.bmp"), "old picture");
    // A failed save must also remove any .tmp file it began.
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
}

TEST_F(HostileFiles, AnUnreadableFileIsRefusedLikeAMissingOne) {
    std::ofstream(path("secret"), std::ios::binary) << "\x39";
    ::chmod(path("secret").c_str(), 0);
    const std::string user = asOrdinaryUser();
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--rom secret", "cannot read the ROM image secret"},
        {"--font secret", "cannot read the font image secret"},
        {"--tape secret", "cannot read the tape secret"},
        {"--tape secret --tape-writable", "cannot read the tape secret"},
        {"--type-file secret", "cannot read the text to type from secret"},
        {"--load secret@1000", "cannot read secret"},
    };
    for (const auto& c : cases) {
        // The 10 ms bound the run should a file be accepted by mistake. With --tape-writable the
        // unreadable tape must still be refused, not taken for a missing one and started anew.
        const Outcome outcome = run(std::string(c.arguments) + " --ms 10", user);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.err;
    }
}

TEST_F(HostileFiles, AReadOnlyFolderKeepsTheOldTapeAtExitAndSaysSo) {
    fs::create_directory(path("ro"));
    const std::string endBlock = std::string(15, '\x01') + "\x3C\x5A\xFF\x02\x00";
    std::ofstream(path("ro/t.k7"), std::ios::binary) << endBlock;
    ::chmod(path("ro/t.k7").c_str(), 0666); // the file could be written, its folder not
    ::chmod(path("ro").c_str(), 0555);
    // Mode 0555 forbids creating or renaming entries in the folder, so a new file cannot be put
    // beside the tape. Write permission returns right after the run, since removing the folder's
    // contents needs it.
    const Outcome outcome = run(
        "--tape ro/t.k7 --tape-writable --type 'F 1000 10FF 41\\rS BIG 1000 10FF\\r'",
        asOrdinaryUser());
    ::chmod(path("ro").c_str(), 0755);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("the tape could not be written back to " + path("ro/t.k7")),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(slurp("ro/t.k7"), endBlock);
    // Counts the entries whatever their names: t.k7 alone may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("ro")), {}), 1); // no temporary
}

} // namespace
