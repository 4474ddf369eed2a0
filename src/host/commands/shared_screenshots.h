// Screenshots to pass around: the screen on the clipboard ("Copy screen") and PNG files from
// the save dialog, both the 672 x 640 picture of the bitmap (every FrameBuffer line twice).
#pragma once

#include <QImage>
#include <string>

// The FrameBuffer as the screen shows it at 100%: 672 x 640, lines doubled.
QImage screenPicture();
// Puts the picture on the clipboard; the clipboard error box when there is no clipboard.
void copyScreen();
// Whether `path` names a PNG file (its extension, in any letter case).
bool isPngPath(const std::string& path);
// Writes the picture as PNG, replacing the file atomically. 0 when written, -1 when not.
int writeScreenshotPng(const std::string& path);
