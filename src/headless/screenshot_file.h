// Screenshots from the command line, in the format their name asks for.
#pragma once

#include <string>

// The FrameBuffer as a 672 x 640 PNG (each line twice, as in the bitmap). Returns 0 when
// written, -1 when the file could not be created or written.
int writeScreenshotPng(const std::string& path);
// PNG when `path` ends with ".png" in any letter case, otherwise the byte-exact bitmap.
int writeScreenshotFile(const std::string& path);
