#include <gtest/gtest.h>

#include <cmath>

#include "objects/collision/RectGeometry.h"

TEST(RectGeometry, ContactSideAndDepthTable) {
    const GenericRect<float> b{0, 0, 10, 10};
    struct Case {
        GenericRect<float> a;
        int side;
        int32_t depth;
    };
    const Case cases[] = {
        {{8, 0, 10, 10}, 0, 2},      // to the right, 2 deep
        {{0, 7, 10, 10}, 1, 3},      // below
        {{-9, 0, 10, 10}, 2, 1},     // to the left
        {{0, -10, 10, 10}, 3, 0},    // exactly above, edges touching
        {{10, 0, 10, 10}, 0, 0},     // exactly to the right, touching
        {{5, 5, 10, 10}, 0, 5},      // centres at 45 degrees: right
        {{-5, 5, 10, 10}, 1, 5},     // at 135 degrees: below
        {{20, 0, 10, 10}, -1, 0},    // apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectContactSide(c.a, b), c.side) << c.a.x << "," << c.a.y;
        EXPECT_EQ(RectPenetrationDepth(c.a, b), c.depth) << c.a.x << "," << c.a.y;
    }
}

TEST(RectGeometry, RotatedOverlapTreatsTouchingAsApart) {
    const GenericRect<float> a{0, 0, 10, 10};
    const GenericRect<float> touching{10, 0, 10, 10};
    EXPECT_TRUE(RectsOverlapRotated(a, touching, 0, 0));
    const float quarter = static_cast<float>(M_PI / 2);  // rotated onto itself
    EXPECT_FALSE(RectsOverlapRotated(a, touching, quarter, quarter));
    EXPECT_TRUE(RectsOverlapRotated(a, {9, 0, 10, 10}, quarter, 0));
    // A long bar turned 45 degrees reaches a box its unrotated form misses.
    const GenericRect<float> bar{0, 20, 40, 2};
    const GenericRect<float> box{10, 10, 4, 4};
    EXPECT_FALSE(RectsOverlapRotated(bar, box, 0, 0));
    EXPECT_TRUE(RectsOverlapRotated(bar, box, static_cast<float>(M_PI / 4), 0));
}
