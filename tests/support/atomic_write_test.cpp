// The shared writer with what users really have at a path: links, devices, FIFOs, folders
// and a disk that fills up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/atomic_write.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Passes the bytes without the closing zero; error stays null when the test does not ask for the
// cause.
bool write(const std::string& path, const std::string& text, int* error = nullptr) {
    return writeFileAtomically(path, text.data(), text.size(), error);
}

// Counts every name in the folder, so a temporary file left by a write raises the count.
size_t entries(const std::string& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), {}));
}

TEST(AtomicWrite, SymbolicLinksAreWrittenThroughAndStayLinks) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    fs::create_directory(dir.file("real"));
    writeFile(dir.file("real/tape.k7"), {1, 2});
    ::chmod(dir.file("real/tape.k7").c_str(), 0640);
    fs::create_symlink("real/tape.k7", dir.file("relative"));
    fs::create_symlink(dir.file("relative"), dir.file("chain")); // absolute, to a link

    for (const char* name : {"relative", "chain"}) {
        // Each link's own name is the content, so the second pass cannot succeed on bytes left by
        // the first.
        ASSERT_TRUE(write(dir.file(name), name)) << name;
        EXPECT_TRUE(fs::is_symlink(dir.file(name))) << name;
        EXPECT_EQ(readFile(dir.file("real/tape.k7")), Bytes(name, name + strlen(name))) << name;
    }
    // The 0640 set before the writes must survive them, even if the file is replaced by a new one.
    EXPECT_EQ(fs::status(dir.file("real/tape.k7")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir.file("real")), 1u); // no temporary left beside the target

    // A dangling link makes the file it names.
    fs::create_symlink("real/new.k7", dir.file("dangling"));
    ASSERT_TRUE(write(dir.file("dangling"), "n"));
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling")));
    EXPECT_EQ(readFile(dir.file("real/new.k7")), Bytes{'n'});

    // A loop is an error and makes nothing.
    fs::create_symlink("loop2", dir.file("loop1"));
    fs::create_symlink("loop1", dir.file("loop2"));
    int error = 0;
    EXPECT_FALSE(write(dir.file("loop1"), "x", &error));
    EXPECT_EQ(error, ELOOP);
    // symlink_status looks at the link itself; following the loop would fail.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("loop1"))));
}

// Renaming a finished file over such a path would replace the device or FIFO by an ordinary file,
// so the node's type is checked after each write.
TEST(AtomicWrite, DevicesAndFifosAreWrittenInPlace) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_TRUE(write("/dev/null", "discarded"));
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node is still there";

    // A FIFO with a reader gets the bytes; without one the write fails at once.
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int error = 0;
    EXPECT_FALSE(write(fifo, "nobody", &error));
    // What a non-blocking open for writing gives when nobody reads the FIFO; a blocking one would
    // wait here for a reader.
    EXPECT_EQ(error, ENXIO);
    // O_NONBLOCK opens the reading end without waiting for a writer. It stays open across the
    // write, so the pipe holds the bytes until they are read.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(write(fifo, "hello"));
    // Zeroed and longer than the five bytes expected, so the text read ends in a zero.
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    EXPECT_STREQ(got, "hello");
    ::close(reader);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

    fs::create_directory(dir.file("folder"));
    EXPECT_FALSE(write(dir.file("folder"), "x", &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

TEST(AtomicWrite, FileSizeLimitFailsLikeAFullDiskInsteadOfKilling) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    writeFile(dir.file("kept"), {7, 7, 7});
    // 1000 bytes against a limit of 100 break off part-way. The child returns 0 for EFBIG, 1 if
    // the write succeeded and 2 for another error.
    const int code = runWithFileSizeLimit(100, [&] {
        int error = 0;
        const bool written = write(dir.file("kept"), std::string(1000, 'x'), &error);
        return written ? 1 : error == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "a negative code is the signal that ended the child";
    EXPECT_EQ(readFile(dir.file("kept")), (Bytes{7, 7, 7}));
    // Only the kept file remains: the failed write must remove its partial temporary.
    EXPECT_EQ(entries(dir.path), 1u);
}

// A write killed part-way leaves its temporary behind; the next start clears those of
// processes that are gone, and nothing else.
TEST(AtomicWrite, StaleTemporariesOfDeadProcessesAreRemoved) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_EQ(waitForChild(child), 0); // its number now names no process
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    const std::string removed[] = {".qorva" + dead + "_0.tmp", ".qorva" + dead + "_17.tmp"};
    const std::string kept[] = {".qorva" + alive +
                                    "_0.tmp", // a write under way in a running program
                                ".qorva" + dead + "_0.tmp.k7",
                                ".qorva" + dead + ".tmp",
                                ".qorva_0.tmp",
                                ".qorvax" + dead + "_0.tmp",
                                "qorva" + dead + "_0.tmp",
                                ".qorva" + dead + "_0_1.tmp",
                                "game.k7"};
    for (const std::string& name : removed)
        writeFile(dir.file(name), {1});
    for (const std::string& name : kept)
        writeFile(dir.file(name), {1});
    fs::create_directory(dir.file(".qorva" + dead + "_1.tmp")); // not a file we made

    EXPECT_EQ(removeStaleTemporaries(dir.path), 2);
    for (const std::string& name : removed)
        EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    EXPECT_TRUE(fs::is_directory(dir.file(".qorva" + dead + "_1.tmp")));
    EXPECT_EQ(removeStaleTemporaries(dir.file("missing/")), 0);
    // No folder named is no folder: not the current one by chance.
    writeFile(dir.file(removed[0]), {1});
    const fs::path before = fs::current_path();
    fs::current_path(dir.path);
    EXPECT_EQ(removeStaleTemporaries(""), 0);
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(dir.file(removed[0])));
}

} // namespace
