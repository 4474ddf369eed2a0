// The picture kept in shape, smooth below full size, and zoom presets capped to the screen.
#include <gtest/gtest.h>

#include "frontend/picture_fit.h"

namespace {

TEST(PictureFit, KeptShapeIsCentredOnBlack) {
    const struct {
        int width, height;
        PictureRect rect;
    } cases[] = {
        {672, 640, {0, 0, 672, 640}},
        {1344, 1280, {0, 0, 1344, 1280}},
        // A 16:10 screen: full height, bars left and right (x2.86 by x1.875 when stretched).
        {1920, 1200, {330, 0, 1260, 1200}},
        // A wide, low window: bars left and right; a tall, narrow one: bars above and below.
        {1000, 320, {332, 0, 336, 320}},
        {336, 1000, {0, 340, 336, 320}},
        {0, 0, {0, 0, 0, 0}},
        {-5, 10, {0, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(keptShapePictureRect(c.width, c.height), c.rect);
    }
    EXPECT_TRUE(pictureBelowFullSize(336, 320));
    EXPECT_TRUE(pictureBelowFullSize(671, 2000));
    EXPECT_FALSE(pictureBelowFullSize(672, 640));
}

TEST(PictureFit, ZoomPresetsNeverMakeAWindowLargerThanTheScreen) {
    const struct {
        const char* name;
        int width, height, extraWidth, extraHeight, screenWidth, screenHeight;
        ZoomFit fit;
    } cases[] = {
        {"fits", 150, 150, 0, 60, 1920, 1200, {150, 150, false}},
        // 200 % on a 1200-pixel screen: 1280 lines of picture alone; both sides shrink alike.
        {"200-on-1200", 200, 200, 2, 90, 1920, 1200, {173, 173, true}},
        {"width-limits", 200, 100, 0, 60, 1024, 768, {152, 76, true}},
        {"unknown-screen", 999, 999, 0, 60, 0, 0, {999, 999, false}},
        {"tiny-screen", 100, 100, 0, 60, 10, 10, {1, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoomFit fit = fitZoomToScreen(c.width, c.height, c.extraWidth, c.extraHeight,
                                            c.screenWidth, c.screenHeight);
        EXPECT_EQ(fit.widthPercent, c.fit.widthPercent);
        EXPECT_EQ(fit.heightPercent, c.fit.heightPercent);
        EXPECT_EQ(fit.capped, c.fit.capped);
    }
}

} // namespace
