// Media and settings files: opening only real files, and replacing a file without ever
// leaving it half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Writes `size` bytes to a new file beside `path` and renames it over `path` once every
// write, the flush to disk and the close have succeeded. Returns false, leaving any old file
// at `path` untouched, when any step fails or when that old file is read-only.
bool writeFileSafely(const std::string& path, const uint8_t* data, size_t size);

// Opens `path` for binary reading and gives its size; nullptr when it is missing, unreadable
// or not a regular file (a folder or a device counts as a file that cannot be opened).
std::FILE* openRegularFile(const std::string& path, long long& size);
