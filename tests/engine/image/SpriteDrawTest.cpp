// Sprites drawn into the screen target and read back: position, frames,
// flips, scale, centre, tint and alpha.
#include <gtest/gtest.h>

#include "engine/core/StartFlags.h"
#include "engine/image/Sprite.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
constexpr uint32_t kWhite = Rgba(255, 255, 255);

// One screen pixel and the colour expected there.
struct Probe {
    int x;
    int y;
    uint32_t color;
};

// Checks each probe, naming the case and the coordinates on failure.
void ExpectPixels(const tarn::Picture& picture, std::initializer_list<Probe> probes, const std::string& what) {
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(picture, p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
}

// True for any colour other than the opaque black background, so a drawn opaque black pixel reads
// as unpainted.
bool Painted(const tarn::Picture& picture, int x, int y) {
    return PixelAt(picture, x, y) != kBackground;
}

class SpriteDraw : public testing::Test {
protected:
    // Writes a 64 × 16 sheet of four 16-pixel cells, a taller sheet with a second row of cells in
    // colours 4 to 7, and an 8 × 8 white image.
    SpriteDraw() : engine(kWindowOnly) {
        WritePng("sheet.png", 64, 16, SheetPixels(16, 16));
        WritePng("tall.png", 64, 32, SheetPixels(16, 16));
        WritePng("white.png", 8, 8, [](int, int) { return kWhite; });
    }
    // Declared before assets, so the engine is built before the asset manager and torn down after
    // it.
    EngineHarness engine;
    AssetMannager assets;
};
}  // namespace

TEST_F(SpriteDraw, StillSpriteLandsOnItsPosition) {
    Sprite sprite = assets.MakeSprite("sheet.png");
    ASSERT_TRUE(sprite.IsLoaded());
    const tarn::Picture picture = DrawFrame([&] { sprite.Render({10, 20}, 0.0); });
    // The whole sheet spans columns 10 to 73 and rows 20 to 35. Each cell's marker fills its
    // top-left 8 × 8, so cell 1 starts at 26 with its marker and shows its own colour from 34
    // onward.
    ExpectPixels(picture,
                 {{10, 20, kMarker},
                  {17, 27, kMarker},
                  {18, 20, FrameColor(0)},
                  {25, 35, FrameColor(0)},
                  {34, 20, FrameColor(1)},
                  {26, 20, kMarker},
                  {73, 35, FrameColor(3)},
                  {9, 20, kBackground},
                  {74, 20, kBackground},
                  {10, 19, kBackground},
                  {10, 36, kBackground}},
                 "still");
}

TEST_F(SpriteDraw, FramesAndRowsOfASheet) {
    // Four frames with a one-second delay, so each render draws one 16-pixel cell.
    Sprite sprite = assets.MakeSprite("sheet.png", 4, 1.0f);
    Sprite rows = assets.MakeSprite("tall.png", 4, 1.0f);
    // Cells of 16 × 16 split the taller sheet into two rows.
    rows.SetGrid(16, 16);
    const tarn::Picture picture = DrawFrame([&] {
        for (int frame = 0; frame < 4; ++frame) {
            sprite.SetFrame(frame, 0);
            sprite.Render(10 + 20 * frame, 20, 0.0);
            rows.SetFrame(frame, 1);
            rows.Render(10 + 20 * frame, 50, 0.0);
        }
        // The clock moves the clip on.
        Sprite clocked = sprite;
        clocked.SetFrame(0, 0);
        // Two one-second updates from frame 0 reach frame 2, which is drawn at x 100.
        clocked.Update(1.0f);
        clocked.Update(1.0f);
        clocked.Render(100, 20, 0.0);
    });
    for (int frame = 0; frame < 4; ++frame) {
        const int x = 10 + 20 * frame;
        // x + 16 lies in the 4-pixel gap after each 16-wide frame, and row 1 shows the colour four
        // frames on.
        ExpectPixels(picture,
                     {{x, 20, kMarker},
                      {x + 12, 32, FrameColor(frame)},
                      {x + 16, 32, kBackground},
                      {x + 12, 62, FrameColor(frame + 4)}},
                     "frame " + std::to_string(frame));
    }
    ExpectPixels(picture, {{112, 32, FrameColor(2)}, {100, 20, kMarker}}, "clocked");
}

TEST_F(SpriteDraw, FlipsAndTurnsMoveTheMarker) {
    struct Case {
        int flip;
        double angle;
        int markerX;  // the marker's quarter: 0 left, 8 right
        int markerY;
    };
    // Flip 3 sets both flip bits. A half turn matches flipping both ways, and adding a horizontal
    // flip to it leaves only the vertical one.
    const Case cases[] = {
        {SDL_FLIP_NONE, 0.0, 0, 0}, {SDL_FLIP_HORIZONTAL, 0.0, 8, 0}, {SDL_FLIP_VERTICAL, 0.0, 0, 8},
        {3, 0.0, 8, 8},             {SDL_FLIP_NONE, 180.0, 8, 8},     {SDL_FLIP_HORIZONTAL, 180.0, 0, 8},
    };
    Sprite sprite = assets.MakeSprite("sheet.png", 4, 1.0f);
    const tarn::Picture picture = DrawFrame([&] {
        int x = 4;
        for (const Case& c : cases) {
            sprite.SetFlip(static_cast<SDL_RendererFlip>(c.flip));
            sprite.Render(x, 40, c.angle);
            x += 24;
        }
    });
    int x = 4;
    for (const Case& c : cases) {
        const std::string what = "flip " + std::to_string(c.flip) + " angle " + std::to_string(c.angle);
        for (int qy = 0; qy < 16; qy += 8)
            for (int qx = 0; qx < 16; qx += 8) {
                const bool marker = qx == c.markerX && qy == c.markerY;
                // Samples the middle of each 8 × 8 quarter, 4 pixels in.
                EXPECT_EQ(PixelAt(picture, x + qx + 4, 40 + qy + 4), marker ? kMarker : FrameColor(0))
                    << what << " quarter " << qx << "," << qy;
            }
        x += 24;
    }
}

TEST_F(SpriteDraw, ScaleAndCentre) {
    struct Case {
        float scale;
        GenericPoint<float> centre;
        int left;  // where the frame's corners land
        int top;
        int size;
    };
    // The centre moves a scaled sprite by centre × scale × (1 − scale).
    const Case cases[] = {
        {1.0f, {0, 0}, 40, 40, 16},
        {1.0f, {8, 8}, 40, 40, 16},   // no effect unscaled
        {2.0f, {0, 0}, 40, 40, 32},
        {2.0f, {8, 4}, 24, 32, 32},
        {0.5f, {8, 8}, 42, 42, 8},
    };
    // At scale 2 with centre (8, 4), x moves by 8 × 2 × (1 − 2) = −16 to 24 and y by 4 × 2 × (−1)
    // = −8 to 32. At 0.5 with centre (8, 8), both move by 8 × 0.5 × 0.5 = 2 to 42. The size is 16
    // × scale.
    for (const Case& c : cases) {
        Sprite sprite = assets.MakeSprite("sheet.png", 4, 1.0f);
        sprite.SetScale({c.scale, c.scale});
        // A centre with x 0 is never set, so those rows draw with the sprite's own centre.
        if (c.centre.x != 0.0f)
            sprite.SetCenter(c.centre);
        const tarn::Picture picture = DrawFrame([&] { sprite.Render({40, 40}, 0.0); });
        const std::string what = "scale " + std::to_string(c.scale) + " centre " + std::to_string(c.centre.x);
        const int right = c.left + c.size - 1;
        const int bottom = c.top + c.size - 1;
        EXPECT_EQ(PixelAt(picture, c.left, c.top), kMarker) << what;
        // The opposite corner is the frame's last pixel, and one step past any edge must be bare.
        EXPECT_TRUE(Painted(picture, right, bottom)) << what;
        EXPECT_EQ(PixelAt(picture, right, bottom), FrameColor(0)) << what;
        EXPECT_FALSE(Painted(picture, c.left - 1, c.top)) << what;
        EXPECT_FALSE(Painted(picture, c.left, c.top - 1)) << what;
        EXPECT_FALSE(Painted(picture, right + 1, bottom)) << what;
        EXPECT_FALSE(Painted(picture, right, bottom + 1)) << what;
        // The reported frame width follows the scale.
        EXPECT_EQ(sprite.GetFrameWidth(), c.size) << what;
    }
}

TEST_F(SpriteDraw, TintSwapsBlueAndGreenAndAlphaBlends) {
    struct Case {
        uint8_t b1, b2, b3, alpha;
        uint8_t r, g, b;
    };
    // Each case draws the white image tinted and faded, 10 columns after the last. At alpha 128,
    // white over the black background gives about 128 in each channel.
    const Case cases[] = {
        {255, 255, 255, 255, 255, 255, 255},
        {255, 0, 0, 255, 255, 0, 0},    // red
        {0, 255, 0, 255, 0, 0, 255},    // the second value is blue
        {0, 0, 255, 255, 0, 255, 0},    // the third is green
        {255, 255, 255, 128, 128, 128, 128},  // half over the black background
        {255, 255, 255, 0, 0, 0, 0},
    };
    Sprite sprite = assets.MakeSprite("white.png");
    const tarn::Picture picture = DrawFrame([&] {
        int x = 0;
        for (const Case& c : cases) {
            Sprite tinted = sprite;
            // tinted is a copy, so one case's tint and alpha never reach the next.
            tinted.ReBlend(c.b1, c.b2, c.b3);
            tinted.SetAlpha(c.alpha);
            tinted.Render(x, 10, 0.0);
            x += 10;
        }
    });
    int x = 0;
    for (const Case& c : cases) {
        // The middle of each 8 × 8 square; a tolerance of 1 allows for blend rounding.
        const uint8_t* pixel = picture.At(x + 4, 14);
        EXPECT_NEAR(pixel[0], c.r, 1) << x;
        EXPECT_NEAR(pixel[1], c.g, 1) << x;
        EXPECT_NEAR(pixel[2], c.b, 1) << x;
        x += 10;
    }
}

TEST_F(SpriteDraw, NothingWithoutATextureAndTheMatrixStackIsLeftAlone) {
    Sprite none;
    Sprite missing = assets.MakeSprite("missing.png");
    EXPECT_FALSE(missing.IsLoaded());
    GLint depthBefore = 0;
    GLint depthAfter = 0;
    const tarn::Picture picture = DrawFrame([&] {
        // The stack depth is read inside the frame, before and after all three renders.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        none.Render({0, 0}, 0.0);
        missing.Render({0, 0}, 0.0);
        Sprite real = assets.MakeSprite("sheet.png");
        real.Render({100, 100}, 45.0);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    });
    EXPECT_EQ(depthAfter, depthBefore);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_FALSE(Painted(picture, x, y)) << x << "," << y;
    // The 64 × 16 sheet drawn at 100, 100 and turned 45 degrees still covers its middle at 132,
    // 108.
    EXPECT_TRUE(Painted(picture, 132, 108));  // its middle
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SpriteDraw, TextureQuadDrawsTheUsedPart) {
    Sprite sprite = assets.MakeSprite("sheet.png");
    TarnTexture* record = sprite.GetTexture();
    ASSERT_NE(record, nullptr);
    record->usedWidth = 16;  // the first frame only
    const tarn::Picture picture = DrawFrame([&] {
        // Unscaled at 30, 40, the 16 × 16 used part covers columns 30 to 45 and rows 40 to 55.
        DrawTextureQuad(record, 0.0f, {30, 40}, {1.0f, 1.0f});
        // The scale applies to the position as well.
        DrawTextureQuad(record, 0.0f, {40, 10}, {2.0f, 2.0f});
        // A null texture draws nothing, so 0, 0 stays background.
        DrawTextureQuad(nullptr, 0.0f, {0, 0}, {1.0f, 1.0f});
    });
    ExpectPixels(picture,
                 {{30, 40, kMarker},
                  {45, 55, FrameColor(0)},
                  {46, 40, kBackground},
                  {30, 56, kBackground},
                  {80, 20, kMarker},
                  {111, 51, FrameColor(0)},
                  {112, 40, kBackground},
                  {0, 0, kBackground}},
                 "quad");
}
