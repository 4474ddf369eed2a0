// The settings folder's lock: one holder at a time, given up by closing or by the holder's
// end, and a folder where no lock can be made is told apart from one that is taken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/folder_lock.h"
#include "support/temp_dir.h"

namespace {

TEST(FolderLock, OneHolderAtATimeAndNeverStale) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(lockFolder(dir.path), FolderLock::Held);
    // Another process meets it taken, and takes it once this one gives it up.
    const auto other = [&] { return int(lockFolder(dir.path)); };
    const pid_t child = ::fork();
    if (child == 0) ::_exit(other());
    EXPECT_EQ(waitForChild(child), int(FolderLock::Taken));
    unlockFolder();
    const pid_t second = ::fork();
    if (second == 0) ::_exit(other());
    EXPECT_EQ(waitForChild(second), int(FolderLock::Held));

    // A holder killed without a word leaves nothing behind to clean.
    const pid_t killed = ::fork();
    if (killed == 0) {
        lockFolder(dir.path);
        ::kill(::getpid(), SIGKILL);
    }
    EXPECT_EQ(waitForChild(killed), -SIGKILL);
    EXPECT_EQ(lockFolder(dir.path), FolderLock::Held);
    unlockFolder();
}

TEST(FolderLock, AFolderWithoutRoomForTheLockIsToldApart) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    EXPECT_EQ(lockFolder(dir.file("missing/")), FolderLock::Missing);
    // Whatever else sits at the lock's name is no lock of ours.
    std::filesystem::create_directory(dir.file("qorva.lock"));
    EXPECT_EQ(lockFolder(dir.path), FolderLock::Missing);
    std::filesystem::remove(dir.file("qorva.lock"));
    ASSERT_EQ(::mkfifo(dir.file("qorva.lock").c_str(), 0600), 0);
    EXPECT_EQ(lockFolder(dir.path), FolderLock::Missing); // and a FIFO does not hold it
    std::filesystem::remove(dir.file("qorva.lock"));
    // A read-only folder whose lock file exists still locks.
    ASSERT_EQ(lockFolder(dir.path), FolderLock::Held);
    unlockFolder();
    ::chmod(dir.path.c_str(), 0555);
    EXPECT_EQ(runUnprivileged([&] { return int(lockFolder(dir.path)); }), int(FolderLock::Held));
    ::chmod(dir.path.c_str(), 0700);
}

} // namespace
