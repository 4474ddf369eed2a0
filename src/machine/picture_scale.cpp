/*
 * Fits the screen into an area by whole-number division: 1400 x 1300 gives scale 2, so 1344 x 1280
 * placed at 28, 10.
 */
#include "machine/picture_scale.h"

#include <algorithm>

#include "machine/machine_state.h"

PictureRect crispPictureRect(int areaWidth, int areaHeight) {
    constexpr int SCREEN_HEIGHT = 2 * FRAME_HEIGHT;
    const int scale = std::min(areaWidth / FRAME_WIDTH, areaHeight / SCREEN_HEIGHT);
    if (scale < 1) return {0, 0, std::max(areaWidth, 0), std::max(areaHeight, 0)};
    const int width = FRAME_WIDTH * scale, height = SCREEN_HEIGHT * scale;
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}
