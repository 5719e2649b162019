/*
 * Checks the drawing primitives and their helpers: NextPowerOfTwo, the colour packers and
 * unpackers, and the texture filter each load method sets. Squares, circles and lines are drawn
 * into a target through DrawIntoTarget and judged by which pixels have nonzero alpha. Each drawing
 * test also checks that the GL state the primitives touch, such as the modelview stack and the
 * line width, is back where it was.
 */
#include <gtest/gtest.h>

#include "engine/core/StartFlags.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureLoadMethod.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"

using tarn::test::DrawIntoTarget;
using tarn::test::EngineHarness;

namespace {
using tarn::test::kWindowOnly;

// A pixel counts as painted when its alpha is nonzero; the empty target reads 0 there, as the
// zero-segment case shows.
bool Painted(const tarn::Picture& picture, int x, int y) {
    return picture.At(x, y)[3] != 0;
}

int PaintedCount(const tarn::Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += Painted(picture, x, y);
    return count;
}

// Depth of the modelview stack, used to show that each primitive pops what it pushes.
GLint ModelViewDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}
}  // namespace

// Exact powers map to themselves and 0 maps to 0. 0x80000001 would need 2^32, which does not fit
// in 32 bits, so the result is 0.
TEST(Primitives, NextPowerOfTwo) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},     {1, 1},     {2, 2},           {3, 4},
                                                   {160, 256}, {256, 256}, {257, 512},       {0x80000000u, 0x80000000u},
                                                   {0x80000001u, 0}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(NextPowerOfTwo(v), expected) << v;
}

TEST(Primitives, ColourPackingAndUnpacking) {
    // Red is the lowest byte: 0x11223344 gives r 0x44, g 0x33, b 0x22 and a 0x11.
    EXPECT_EQ(GetR(0x11223344u), 0x44);
    EXPECT_EQ(GetG(0x11223344u), 0x33);
    EXPECT_EQ(GetB(0x11223344u), 0x22);
    EXPECT_EQ(GetA(0x11223344u), 0x11);
    struct Case {
        int p[4];
        uint32_t rgba;
        uint32_t argb;
    };
    // As the rows show, FormatARGB puts b, a, g, r from the high byte down, so (255, 0, 0, 255)
    // gives 0x00FF00FF.
    const Case cases[] = {
        {{0x44, 0x33, 0x22, 0x11}, 0x11223344u, 0x22113344u},
        {{255, 0, 0, 255}, 0xFF0000FFu, 0x00FF00FFu},
        {{0, 0, 0, 0}, 0u, 0u},
        // Out-of-range values wrap in 32 bits.
        {{256, 0, 0, 0}, 0x100u, 0x100u},
        {{-1, 0, 0, 0}, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    // 256 in red carries one bit into the green byte (0x100), and -1 fills all 32 bits.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRGBA(c.p[0], c.p[1], c.p[2], c.p[3]), c.rgba);
        EXPECT_EQ(FormatARGB(c.p[0], c.p[1], c.p[2], c.p[3]), c.argb);
    }
    const uint32_t packed = FormatRGBA(1, 2, 3, 4);
    EXPECT_EQ(GetR(packed), 1);
    EXPECT_EQ(GetG(packed), 2);
    EXPECT_EQ(GetB(packed), 3);
    EXPECT_EQ(GetA(packed), 4);
}

TEST(Primitives, TextureFilterOfEachLoadMethod) {
    EngineHarness engine(kWindowOnly);
    struct Case {
        int method;
        GLint min;
        GLint mag;
    };
    // Methods 0 and 1 set nearest filtering and 2 and 3 set linear filtering, for both min and
    // mag.
    const Case cases[] = {
        {0, GL_NEAREST, GL_NEAREST},
        {1, GL_NEAREST, GL_NEAREST},
        {2, GL_LINEAR, GL_LINEAR},
        {3, GL_LINEAR, GL_LINEAR},
        // Unknown methods leave GL's defaults.
        {7, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
        {-1, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh texture, so it starts from GL's defaults.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        SetTextureFilter(TextureLoadMethod(c.method));
        GLint min = 0;
        GLint mag = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        EXPECT_EQ(min, c.min) << c.method;
        EXPECT_EQ(mag, c.mag) << c.method;
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A default TextureLoadMethod is nearest.
    EXPECT_EQ(TextureLoadMethod().Get(), kTextureNearest);
}

TEST(Primitives, SquaresFilledOutlinedAndTurnedAboutTheirCorner) {
    EngineHarness engine(kWindowOnly);
    const tarn::Picture filled =
        DrawIntoTarget([] { DrawSquareColor({10, 10, 20, 10}, 255, 0, 0, 255, false, 0); });
    // A 20 × 10 square fills 200 pixels, x 10 to 29 and y 10 to 19; x = 30 is just past it.
    EXPECT_EQ(PaintedCount(filled), 200);
    EXPECT_TRUE(Painted(filled, 10, 10));
    EXPECT_TRUE(Painted(filled, 29, 19));
    EXPECT_FALSE(Painted(filled, 30, 10));
    const uint8_t* red = filled.At(15, 15);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);

    const tarn::Picture outline = DrawIntoTarget([] { DrawSquareColor({10, 10, 20, 10}, 0, 255, 0, 255, true, 0); });
    EXPECT_FALSE(Painted(outline, 20, 15));
    // The outline's perimeter is 2 × (20 + 10) = 60 pixels, so the count is bounded around that
    // rather than fixed.
    EXPECT_GT(PaintedCount(outline), 40);
    EXPECT_LT(PaintedCount(outline), 80);

    // 90 degrees turns the width downward (y grows downward) about (10, 10).
    const tarn::Picture turned = DrawIntoTarget([] { DrawSquareColor({10, 10, 20, 10}, 0, 0, 255, 255, false, 90); });
    // Turned about (10, 10), the square covers x 0 to 9 and y 10 to 29. So (5, 25) is inside, the
    // unturned spot (25, 15) is empty, and the area stays 200.
    EXPECT_TRUE(Painted(turned, 5, 25));
    EXPECT_FALSE(Painted(turned, 25, 15));
    EXPECT_EQ(PaintedCount(turned), 200);
    EXPECT_EQ(ModelViewDepth(), 2);  // the one matrix start-up pushed
}

TEST(Primitives, CircleWithFourSegmentsIsADiamondAndNoSegmentsDrawNothing) {
    EngineHarness engine(kWindowOnly);
    const tarn::Picture diamond =
        DrawIntoTarget([] { DrawCircleColor({32, 32}, 20, 255, 255, 255, 255, false, 4); });
    // Four segments give a diamond with tips 20 from the centre, so (40, 40) with |8| + |8| = 16
    // is inside. (45, 45) has 13 + 13 = 26 and falls outside, though it is only about 18.4 from
    // the centre.
    for (auto [x, y] : {std::pair{32, 32}, {48, 32}, {17, 32}, {32, 48}, {32, 17}, {40, 40}})
        EXPECT_TRUE(Painted(diamond, x, y)) << x << "," << y;
    // Inside the circle, outside the diamond.
    for (auto [x, y] : {std::pair{45, 45}, {19, 19}, {45, 19}, {19, 45}})
        EXPECT_FALSE(Painted(diamond, x, y)) << x << "," << y;

    const tarn::Picture round = DrawIntoTarget([] { DrawCircleColor({32, 32}, 20, 255, 255, 255, 255, false, 64); });
    // With 64 segments, (45, 45) at about 18.4 from the centre is inside and (47, 47) at about
    // 21.2 is outside.
    EXPECT_TRUE(Painted(round, 45, 45));
    EXPECT_FALSE(Painted(round, 47, 47));

    const tarn::Picture ring = DrawIntoTarget([] { DrawCircleColor({32, 32}, 20, 255, 255, 255, 255, true, 64); });
    EXPECT_FALSE(Painted(ring, 32, 32));
    // The rim may land on x 51 or 52 depending on rasterisation, so either is accepted.
    EXPECT_TRUE(Painted(ring, 52, 32) || Painted(ring, 51, 32));

    // Zero and negative segment counts draw nothing and raise no GL error.
    for (int segments : {0, -3}) {
        const tarn::Picture none =
            DrawIntoTarget([&] { DrawCircleColor({32, 32}, 20, 255, 255, 255, 255, false, segments); });
        EXPECT_EQ(PaintedCount(none), 0) << segments;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(ModelViewDepth(), 2);
}

TEST(Primitives, LineOfAnyWidthLeavesTheLineWidthAtOne) {
    EngineHarness engine(kWindowOnly);
    // A 5-wide line along y = 20.5 covers rows 18 to 22, so row 25 stays empty.
    const tarn::Picture line = DrawIntoTarget([] { DrawLineColor({0, 20.5f}, {64, 20.5f}, 9, 9, 9, 255, 5.0f); });
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_TRUE(Painted(line, 30, 20));
    EXPECT_TRUE(Painted(line, 30, 18));
    EXPECT_TRUE(Painted(line, 30, 22));
    EXPECT_FALSE(Painted(line, 30, 25));
    EXPECT_EQ(ModelViewDepth(), 2);
}
