/*
 * Checks degree-to-radian conversion and the default values and operators of Circle, GenericPoint
 * and GenericRect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Angles.h"
#include "engine/math/Circle.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

TEST(Geometry, DegreesToRadians) {
    const std::pair<double, double> cases[] = {
        {0.0, 0.0},
        {180.0, 3.14159265},
        {-90.0, 450.0 * 3.14159265 / 180.0},  // the same direction as +90
        {90.0, 90.0 * 3.14159265 / 180.0},
    };
    for (const auto& [degrees, radians] : cases)
        EXPECT_DOUBLE_EQ(DegreesToRadians(degrees), radians) << degrees;
}

TEST(Geometry, DefaultsAndRectOperators) {
    EXPECT_EQ(Circle().r, 1.0f);
    EXPECT_EQ(GenericPoint<int>(), GenericPoint<int>(0, 0));
    GenericRect<float> colour(255.0f, 0.0f, 51.0f, 255.0f);
    // Dividing (255, 0, 51, 255) by 255 gives (1, 0, 0.2, 1).
    const GenericRect<float> gl = colour / 255.0f;
    EXPECT_FLOAT_EQ(gl.x, 1.0f);
    EXPECT_FLOAT_EQ(gl.w, 0.2f);
    EXPECT_FLOAT_EQ(colour.x, 1.0f);  // divides in place too
    GenericRect<float> copy;
    // The assignment returns the assigned rectangle, so returned holds (1, 2, 3, 4).
    const GenericRect<float> returned = (copy = GenericRect<float>(1, 2, 3, 4));
    EXPECT_EQ(returned.h, 4.0f);
    // Division by zero is not guarded: 1 / 0.0f gives infinity.
    EXPECT_TRUE(std::isinf((GenericRect<float>(1, 1, 1, 1) / 0.0f).x));
}
