#include "frontend/picture_fit.h"

#include <algorithm>

#include "machine/machine_state.h"

namespace {
constexpr int SCREEN_HEIGHT = 2 * FRAME_HEIGHT; // every FrameBuffer line on two lines

// The picture's size in pixels for the percentages, as the window is sized from them.
int pictureWidth(int percent) {
    return (percent * FRAME_WIDTH + 50) / 100;
}
int pictureHeight(int percent) {
    return (percent * FRAME_HEIGHT + 25) / 50;
}
} // namespace

PictureRect keptShapePictureRect(int areaWidth, int areaHeight) {
    areaWidth = std::max(areaWidth, 0);
    areaHeight = std::max(areaHeight, 0);
    // Whichever side limits the picture takes the whole area that way.
    int width = areaWidth, height = areaHeight;
    if ((long long)areaWidth * SCREEN_HEIGHT > (long long)areaHeight * FRAME_WIDTH)
        width = int((long long)areaHeight * FRAME_WIDTH / SCREEN_HEIGHT);
    else
        height = int((long long)areaWidth * SCREEN_HEIGHT / FRAME_WIDTH);
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

bool pictureBelowFullSize(int width, int height) {
    return width < FRAME_WIDTH || height < SCREEN_HEIGHT;
}

ZoomFit fitZoomToScreen(int widthPercent, int heightPercent, int extraWidth, int extraHeight,
                        int availableWidth, int availableHeight) {
    ZoomFit fit{widthPercent, heightPercent, false};
    if (availableWidth <= 0 || availableHeight <= 0) return fit;
    const auto fits = [&](int w, int h) {
        return pictureWidth(w) + extraWidth <= availableWidth &&
               pictureHeight(h) + extraHeight <= availableHeight;
    };
    if (fits(widthPercent, heightPercent)) return fit;
    // The largest whole percentage of the larger side that fits, the other side in proportion.
    const int larger = std::max({widthPercent, heightPercent, 1});
    for (int p = larger - 1; p >= 1; --p) {
        const int w = std::max(1, widthPercent * p / larger);
        const int h = std::max(1, heightPercent * p / larger);
        if (fits(w, h) || p == 1) return {w, h, true};
    }
    return {1, 1, true};
}
