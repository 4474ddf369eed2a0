#include "support/atomic_write.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Opens a fresh temporary file in the target's folder, so the final rename stays on one file
// system and is atomic. Its name is short, not the target's name plus a suffix, so a target
// whose name is already near the file system's limit can still be replaced.
int createTemporary(const std::string& path, std::string& tempPath) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            folder + ".qorva" + std::to_string(::getpid()) + "_" + std::to_string(attempt) + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool fail(int* systemError, int error) {
    if (systemError) *systemError = error;
    return false;
}
} // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size, int* systemError) {
    // A file the user made read-only is not to be replaced, as opening it for writing would
    // have refused.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return fail(systemError, EACCES);
    std::string tempPath;
    int fd = createTemporary(path, tempPath);
    if (fd < 0) return fail(systemError, errno);

    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    int error = 0;
    if (!writeAll(fd, static_cast<const uint8_t*>(data), size) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return true;
    ::unlink(tempPath.c_str());
    return fail(systemError, error);
}
