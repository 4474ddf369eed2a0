// Opening only real files: media, settings and loaded programs are never read from a folder,
// a device or a FIFO, and looking at one never blocks.
#pragma once

#include <cstdio>
#include <string>

// Opens `path` for binary reading and gives its size; nullptr when it is missing, unreadable
// or not a regular file (a folder, a device or a FIFO counts as a file that cannot be opened).
std::FILE* openRegularFile(const std::string& path, long long& size);

// The whole of a regular file as opened above, read only up to the size seen at the open, so
// a file that grows meanwhile stays bounded. A file larger than `limit` is never read.
enum class ReadOutcome { Read, Unreadable, TooLarge };
ReadOutcome readRegularFile(const std::string& path, long long limit, std::string& contents);

// Whether `path` names a regular file (after symbolic links), without opening it.
bool isRegularFile(const std::string& path);

// Whether `path` names anything (after symbolic links), without opening it: a FIFO counts.
bool pathExists(const std::string& path);
