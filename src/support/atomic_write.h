// Replacing a file without ever leaving it half written, for every program of the project.
#pragma once

#include <cstddef>
#include <string>

// Writes `size` bytes to a new file in the folder of `path` and renames it over `path` once
// every write, the flush to disk and the close have succeeded. Returns false, leaving any old
// file at `path` untouched, when any step fails or when that old file is read-only; then
// `systemError`, when given, receives the errno of the step that failed (EACCES for a
// read-only file, EFBIG past a file-size limit). A replaced file keeps its permissions; a new
// one gets the usual ones. A symbolic link is followed: the file it names is replaced and the
// link stays. An existing device or FIFO (/dev/null, a pipe) is written directly instead.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         int* systemError = nullptr);

// Removes from `folder` the temporaries that writeFileAtomically leaves behind when its process
// is killed part-way through a write: files named as it names them, whose process is gone. A
// temporary of a live process (a write under way in another program) is kept. Returns how
// many were removed.
int removeStaleTemporaries(const std::string& folder);

// Makes a write past the process's file-size limit fail with EFBIG instead of ending the
// process with SIGXFSZ. The writer calls it; other writers of files call it too.
void ignoreFileSizeSignal();
