#include "support/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int held = -1;
} // namespace

FolderLock lockFolder(const std::string& folder) {
    unlockFolder();
    const std::string path = folder + FOLDER_LOCK_FILE;
    // Non-blocking and only a regular file: whatever else sits at the name is no lock of ours.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FolderLock::Missing;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FolderLock::Missing;
    }
    // flock belongs to the open file, so even a second start within one process is told.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? FolderLock::Taken : FolderLock::Missing;
    }
    held = fd;
    return FolderLock::Held;
}

void unlockFolder() {
    if (held < 0) return;
    ::close(held);
    held = -1;
}
