// How the 672 x 640 picture fits the window: kept in its proportions, and never a window
// larger than the screen can show.
#pragma once

#include "machine/picture_scale.h"

// The largest rectangle of the picture's own proportions (672:640) that fits the area,
// centred; the rest is black. In device pixels.
PictureRect keptShapePictureRect(int areaWidth, int areaHeight);
// Whether a picture drawn at `width` x `height` is smaller than the screen at 100 % in either
// direction, where sharp pixels turn text into dots and smooth filtering keeps it readable.
bool pictureBelowFullSize(int width, int height);

struct ZoomFit {
    int widthPercent = 100, heightPercent = 100;
    bool capped = false; // smaller than asked, to fit the screen
};
// The window percentages to use so that the window (its picture plus `extraWidth` and
// `extraHeight` of menu, status bar and frame) fits an area of `availableWidth` x
// `availableHeight`: both shrunk by the same factor, so the shape asked for stays. An unknown
// (non-positive) area caps nothing.
ZoomFit fitZoomToScreen(int widthPercent, int heightPercent, int extraWidth, int extraHeight,
                        int availableWidth, int availableHeight);
