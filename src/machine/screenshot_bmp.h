// Screenshots: the FrameBuffer as a 32-bit bottom-up Windows bitmap of 672 x 640 pixels,
// every FrameBuffer line written twice so the picture has the screen's proportions.
#pragma once

#include <string>

// Writes the bitmap to `path`, creating or replacing it. Returns 0 when written, -1 when
// the file could not be created or written (the host decides whether to say so).
int writeScreenshotBmp(const std::string& path);
