#include "support/atomic_write.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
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

std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Follows symbolic links to the file they name, so saving updates that file and the link
// stays a link. A dangling link gives the path it points to, where the new file is made.
bool followLinks(const std::string& path, std::string& target, int& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (length < 0) {
            error = errno;
            return false;
        }
        const std::string link(buffer, size_t(length));
        target = !link.empty() && link[0] == '/' ? link : folderOf(target) + link;
    }
    error = ELOOP;
    return false;
}

// A temporary's name: ".qorva", the writer's process number, "_", the attempt, ".tmp".
constexpr char TEMPORARY_PREFIX[] = ".qorva";
constexpr char TEMPORARY_SUFFIX[] = ".tmp";

// The process number in a temporary's name; 0 when `name` is not one.
pid_t writerOfTemporary(const std::string& name) {
    const size_t prefix = sizeof TEMPORARY_PREFIX - 1, suffix = sizeof TEMPORARY_SUFFIX - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, TEMPORARY_PREFIX) != 0 ||
        name.compare(name.size() - suffix, suffix, TEMPORARY_SUFFIX) != 0)
        return 0;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t underscore = middle.find('_');
    if (underscore == 0 || underscore == std::string::npos || underscore > 9 ||
        underscore + 1 == middle.size() ||
        middle.find_first_not_of("0123456789_") != std::string::npos ||
        middle.find('_', underscore + 1) != std::string::npos)
        return 0;
    return pid_t(std::stol(middle.substr(0, underscore)));
}

// Opens a fresh temporary file in the target's folder, so the final rename stays on one file
// system and is atomic. Its name is short, not the target's name plus a suffix, so a target
// whose name is already near the file system's limit can still be replaced.
int createTemporary(const std::string& path, std::string& tempPath) {
    const std::string folder = folderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + TEMPORARY_PREFIX + std::to_string(::getpid()) + "_" +
                   std::to_string(attempt) + TEMPORARY_SUFFIX;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool fail(int* systemError, int error) {
    if (systemError) *systemError = error;
    return false;
}

// A device or a FIFO is written in place: renaming over it would replace the node itself.
// A FIFO with no reader is refused at once instead of waiting for one.
bool writeInPlace(const std::string& path, const void* data, size_t size, int* systemError) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(systemError, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = 0;
    if (!writeAll(fd, static_cast<const uint8_t*>(data), size)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 || fail(systemError, error);
}
} // namespace

int removeStaleTemporaries(const std::string& folder) {
    if (folder.empty()) return 0; // no folder named: not the current one by chance
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    DIR* listing = ::opendir(base.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = writerOfTemporary(entry->d_name);
        // Only a process that is gone: one of another user's counts as alive (EPERM).
        if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        const std::string path = base + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

void ignoreFileSizeSignal() {
    // Past a file-size limit a write then fails with EFBIG, reported like a full disk,
    // instead of the signal ending the program with the old file's replacement half made.
    // Set at every write, not once: whatever reset it meanwhile does not bring the signal back.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size, int* systemError) {
    ignoreFileSizeSignal();
    std::string target;
    int error = 0;
    if (!followLinks(path, target, error)) return fail(systemError, error);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return fail(systemError, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return writeInPlace(target, data, size, systemError);
    // A file the user made read-only is not to be replaced, as opening it for writing would
    // have refused.
    if (exists && ::access(target.c_str(), W_OK) != 0) return fail(systemError, EACCES);
    std::string tempPath;
    int fd = createTemporary(target, tempPath);
    if (fd < 0) return fail(systemError, errno);

    // A replaced file keeps its permissions.
    if (exists) ::fchmod(fd, old.st_mode & 07777);

    if (!writeAll(fd, static_cast<const uint8_t*>(data), size) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return true;
    ::unlink(tempPath.c_str());
    return fail(systemError, error);
}
