// Replacing a file without ever leaving it half written, for every program of the project.
#pragma once

#include <cstddef>
#include <string>

// Writes `size` bytes to a new file in the folder of `path` and renames it over `path` once
// every write, the flush to disk and the close have succeeded. Returns false, leaving any old
// file at `path` untouched, when any step fails or when that old file is read-only; then
// `systemError`, when given, receives the errno of the step that failed (EACCES for a
// read-only file). A replaced file keeps its permissions; a new one gets the usual ones.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         int* systemError = nullptr);
