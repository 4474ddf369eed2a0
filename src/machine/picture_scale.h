// Where the picture goes in the picture area: stretched to the whole area, or, for a crisp
// picture, the largest whole multiple of the 672 x 640 screen (every FrameBuffer line on two
// lines) that fits, centred, so each FrameBuffer pixel covers the same whole number of
// device pixels.
#pragma once

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};

// In device pixels. An area too small for even one whole multiple gets the stretched picture.
PictureRect crispPictureRect(int areaWidth, int areaHeight);
