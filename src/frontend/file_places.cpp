/*
 * Picks the folders for screenshots and file choosers by testing candidates in order; the settings
 * folder is the last resort and is returned without a check that it exists.
 */
#include "frontend/file_places.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// This overload reports trouble through `error` instead of throwing, so a path that cannot be
// examined counts as no folder.
bool isFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string withSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Links and ".." are resolved and the ending made equal, so "/a/b/../c" and "/a/c/" compare the
// same when b is a plain folder.
std::string sameFolder(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    return withSeparator((error ? fs::path(path) : canonical).lexically_normal().string());
}
} // namespace

// The empty test comes first because withSeparator turns an empty path into "/".
bool isPortableSetUp(const UserFolders& folders) {
    return !folders.current.empty() && sameFolder(folders.settings) == sameFolder(folders.current);
}

std::string quickScreenshotFolder(const UserFolders& folders) {
    if (isPortableSetUp(folders)) return withSeparator(folders.settings);
    if (isFolder(folders.pictures)) return withSeparator(folders.pictures);
    if (isFolder(folders.home)) return withSeparator(folders.home);
    return withSeparator(folders.settings);
}

std::string chooserStartFolder(const std::string& remembered, const UserFolders& folders) {
    if (isFolder(remembered)) return withSeparator(remembered);
    if (isPortableSetUp(folders) || !isFolder(folders.home)) return withSeparator(folders.settings);
    return withSeparator(folders.home);
}

// "/a/b.k7" gives "/a/"; a bare name gives an empty string, which chooserStartFolder passes over.
std::string folderOfFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
