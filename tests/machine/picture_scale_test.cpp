#include <gtest/gtest.h>

#include "machine/picture_scale.h"

namespace {

TEST(CrispPicture, TheLargestWholeMultipleThatFitsCentred) {
    struct Case {
        int width, height;
        PictureRect expected;
    } cases[] = {
        {672, 640, {0, 0, 672, 640}},        // 100%: the screen as it is
        {1343, 1279, {335, 319, 672, 640}},  // one pixel short of twice: still once
        {1344, 1280, {0, 0, 1344, 1280}},    // twice
        {2560, 1400, {608, 60, 1344, 1280}}, // wide: the height decides
        {3000, 700, {1164, 30, 672, 640}},   // very wide and low
        {2016, 2000, {0, 40, 2016, 1920}},   // three times, a high-density screen's 300%
        {671, 640, {0, 0, 671, 640}},        // not even once: stretched
        {336, 320, {0, 0, 336, 320}},        // 50%: stretched
        {0, 0, {0, 0, 0, 0}},                // a hidden area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PictureRect r = crispPictureRect(c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

} // namespace
