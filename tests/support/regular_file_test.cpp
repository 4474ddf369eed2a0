// Opening what should be a regular file: every other kind of path is refused at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/regular_file.h"
#include "support/temp_dir.h"

namespace {

TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
    TempDir dir;
    // With an empty path, file("plain") would be a bare relative name, and the test would write
    // into the current directory.
    ASSERT_FALSE(dir.path.empty());
    writeFile(dir.file("plain"), {1, 2, 3});
    std::filesystem::create_directory(dir.file("folder"));
    // Opening a FIFO to read normally waits for a writer, and none ever comes here, so a blocking
    // open would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Relative targets resolve from the link's own folder, so "plain" means the file written
    // above.
    std::filesystem::create_symlink("plain", dir.file("link"));
    // The two links point at each other, so resolving either one never reaches a file.
    std::filesystem::create_symlink("loop2", dir.file("loop1"));
    std::filesystem::create_symlink("loop1", dir.file("loop2"));
    std::filesystem::create_symlink("nowhere", dir.file("dangling"));
    std::filesystem::create_symlink("fifo", dir.file("fifo-link"));

    const struct {
        std::string path;
        long long size; // -1: refused
    } cases[] = {
        {dir.file("plain"), 3},    {dir.file("link"), 3},       {dir.file("folder"), -1},
        {dir.file("fifo"), -1},    {dir.file("fifo-link"), -1}, {"/dev/null", -1},
        {"/dev/zero", -1},         {dir.file("loop1"), -1},     {dir.file("dangling"), -1},
        {dir.file("missing"), -1},
    };
    for (const auto& c : cases) {
        // 99 matches no expected size, so a successful open that leaves size unset fails the check
        // for 3.
        long long size = 99;
        std::FILE* file = openRegularFile(c.path, size);
        EXPECT_EQ(file != nullptr, c.size >= 0) << c.path;
        if (file) {
            EXPECT_EQ(size, c.size) << c.path;
            EXPECT_EQ(std::fgetc(file), 1) << "reads block as usual once open";
            std::fclose(file);
        }
    }
    EXPECT_TRUE(isRegularFile(dir.file("link")));
    EXPECT_FALSE(isRegularFile(dir.file("fifo")));
    EXPECT_TRUE(pathExists(dir.file("fifo")));
    EXPECT_FALSE(pathExists(dir.file("dangling"))); // a new file may be made through it
}

TEST(RegularFile, UnreadableFileIsRefused) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    writeFile(dir.file("secret"), {1});
    ::chmod(dir.file("secret").c_str(), 0);
    ::chmod(dir.path.c_str(), 0755); // the ordinary user may look in the folder
    // mkdtemp makes the folder with mode 0700; unless that is widened, another user would be
    // stopped at the folder and the file's own mode would go untested.
    const std::string secret = dir.file("secret");
    // Root bypasses permission bits, so the open has to run without privileges for mode 0 to
    // matter.
    const int code = runUnprivileged([&] {
        long long size = 0;
        std::FILE* file = openRegularFile(secret, size);
        return file == nullptr ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

} // namespace
