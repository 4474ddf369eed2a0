// Opening only real files: media, settings and loaded programs are never read from a folder
// or a device.
#pragma once

#include <cstdio>
#include <string>

// Opens `path` for binary reading and gives its size; nullptr when it is missing, unreadable
// or not a regular file (a folder or a device counts as a file that cannot be opened).
std::FILE* openRegularFile(const std::string& path, long long& size);
