#include "support/regular_file.h"

#include <sys/stat.h>

std::FILE* openRegularFile(const std::string& path, long long& size) {
    size = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    size = static_cast<long long>(info.st_size);
    return file;
}
