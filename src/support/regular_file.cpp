/*
 * Opens and reads files only when they are regular ones, and answers two questions about a path
 * without opening it. readRegularFile takes its stream and size from openRegularFile, compares the
 * size with the limit before reading a byte, and closes the stream whichever way it ends. Whoever
 * calls openRegularFile directly has to close the stream it returns.
 */
#include "support/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* openRegularFile(const std::string& path, long long& size) {
    size = 0;
    // Non-blocking, so a FIFO cannot hold the open until a writer comes; its type is checked
    // on the open descriptor, so nothing can be swapped in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // From here the stream owns the descriptor, so fclose closes both; only a failed fdopen leaves
    // it to be closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<long long>(info.st_size);
    return file;
}

ReadOutcome readRegularFile(const std::string& path, long long limit, std::string& contents) {
    long long size = 0;
    std::FILE* file = openRegularFile(path, size);
    if (!file) return ReadOutcome::Unreadable;
    if (size > limit) {
        std::fclose(file);
        return ReadOutcome::TooLarge;
    }
    contents.resize(size_t(size));
    const size_t got = std::fread(contents.data(), 1, contents.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A file that shrank since the open gives fewer bytes than its size; this drops the zero bytes
    // the first resize put after them.
    contents.resize(got);
    return failed ? ReadOutcome::Unreadable : ReadOutcome::Read;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}
