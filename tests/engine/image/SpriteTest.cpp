// The sprite's frame grid, clock and settings, on texture records that need
// no window (their GL name is 0).
#include <gtest/gtest.h>

#include "engine/image/Sprite.h"
#include "engine/image/TarnTexture.h"

namespace {
// Sets storage and used sizes to the same values and wraps the raw record in a shared AssetSlot,
// so every copy of the returned handle points at the one slot.
TextureHandle FakeTexture(int width, int height) {
    auto* record = new TarnTexture;
    record->storageWidth = record->usedWidth = width;
    record->storageHeight = record->usedHeight = height;
    return std::make_shared<AssetSlot<TarnTexture>>(record);
}

// A 64 by 16 sheet cut into the given number of columns with nearest filtering; with 4 frames each
// cell is 16 by 16, which the clip expectations below rely on.
Sprite Sheet(int frames, float frameTime = 1.0f, int repeatLimit = 1) {
    return Sprite(FakeTexture(64, 16), "sheet.png", frames, frameTime, repeatLimit, kTextureNearest);
}

// EXPECT_FLOAT_EQ allows a few units of rounding in the last place, so clip values that come from
// division still compare equal.
void ExpectClip(const Sprite& sprite, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(sprite.clip.x, x);
    EXPECT_FLOAT_EQ(sprite.clip.y, y);
    EXPECT_FLOAT_EQ(sprite.clip.w, w);
    EXPECT_FLOAT_EQ(sprite.clip.h, h);
}
}  // namespace

TEST(Sprite, DefaultsHaveNoTexture) {
    Sprite sprite;
    EXPECT_EQ(sprite.loadMethod.Get(), kTextureLinear);
    EXPECT_FALSE(sprite.IsLoaded());
    EXPECT_EQ(sprite.GetTexture(), nullptr);
    EXPECT_EQ(sprite.name, "");
    EXPECT_EQ(sprite.GetWidth(), 0);
    EXPECT_EQ(sprite.GetFrameHeight(), 0);
    EXPECT_EQ(sprite.GetFrameCount(), 1);
    EXPECT_EQ(sprite.GetRepeatTimes(), 1);
    EXPECT_EQ(sprite.GetAlpha(), 255);
    EXPECT_EQ(sprite.GetFlip(), SDL_FLIP_NONE);
    EXPECT_EQ(sprite.GetFrame(), GenericPoint<float>(0.0f, 0.0f));
    EXPECT_EQ(sprite.GetScale(), GenericPoint<float>(1.0f, 1.0f));
    EXPECT_EQ(sprite.GetMe(), &sprite);
    // Without a texture the clock still runs.
    sprite.SetFrameCount(2);
    sprite.SetFrameTime(1.0f);
    // One second at a frame time of 1 advances exactly one column, even with no texture to cut.
    sprite.Update(1.0f);
    EXPECT_EQ(sprite.GetFrame().x, 1.0f);
}

TEST(Sprite, FrameGridOfTheConstructors) {
    struct Case {
        int frames;
        int frameWidth;
        int frameCount;
    };
    // The cell width is 64 divided by the count in integer division, after counts below 1 are
    // raised to 1. For example, 3 frames give 64 / 3 = 21. With 100 frames no whole cell fits, so
    // the width is 0 and the count stays 100.
    const Case cases[] = {
        {4, 16, 4},
        {3, 21, 3},      // 64 / 21 = 3
        {1, 64, 1},
        {0, 64, 1},      // below 1 counts as 1
        {-5, 64, 1},
        {100, 0, 100},   // no cell fits: the count stays
    };
    for (const Case& c : cases) {
        const Sprite sprite = Sheet(c.frames);
        EXPECT_EQ(sprite.GetGrid(), GenericPoint<int>(c.frameWidth, 16)) << c.frames;
        EXPECT_EQ(sprite.GetFrameCount(), c.frameCount) << c.frames;
        ExpectClip(sprite, 0, 0, static_cast<float>(c.frameWidth), 16);
        EXPECT_EQ(sprite.GetWidth(), 64);
        EXPECT_EQ(sprite.GetHeight(), 16);
    }
    // The constructor without frame arguments makes one cell covering the whole texture and leaves
    // the frame time at 0, which freezes the animation.
    const Sprite still(FakeTexture(64, 16), "still.png", kTextureDefault);
    EXPECT_EQ(still.loadMethod.Get(), kTextureNearest);  // 0 is stored as 1
    EXPECT_EQ(still.name, "still.png");
    ExpectClip(still, 0, 0, 64, 16);
    EXPECT_EQ(still.GetFrameTime(), 0.0f);
}

TEST(Sprite, UpdateStepsThroughTheFramesAndWraps) {
    Sprite sprite = Sheet(4);
    // Each one-second update moves the clip one 16-wide cell right; the fourth runs past column 3,
    // wraps to 0 and counts one finished pass.
    const float columns[] = {16, 32, 48, 0};
    for (float x : columns) {
        sprite.Update(1.0f);
        ExpectClip(sprite, x, 0, 16, 16);
    }
    EXPECT_EQ(sprite.loopCount, 1);
    // With the default repeat limit of 1, the single finished pass is enough for IsAnimationOver.
    EXPECT_TRUE(sprite.IsAnimationOver());
    // Less than a frame's time only runs the clock.
    sprite.Update(0.5f);
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    // The two half seconds add up in the clock to one frame time, so only the second call
    // advances.
    sprite.Update(0.5f);
    EXPECT_EQ(sprite.GetFrame().x, 1.0f);
    // Without a stay frame the sprite keeps cycling past its limit.
    for (int i = 0; i < 3; ++i)
        sprite.Update(1.0f);
    // Starting from column 1, three steps visit 2 and 3 and then wrap to 0, adding the second
    // pass.
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    EXPECT_EQ(sprite.loopCount, 2);
}

TEST(Sprite, NoFrameTimeFreezesTheSprite) {
    // A frame time of zero or below makes Update leave both the clock and the column alone, so
    // even 100 seconds leave column 0 and a clock of 0.
    for (float frameTime : {0.0f, -1.0f}) {
        Sprite sprite = Sheet(4, frameTime);
        sprite.Update(100.0f);
        EXPECT_EQ(sprite.GetFrame().x, 0.0f);
        EXPECT_EQ(sprite.frameClock, 0.0f);
    }
}

TEST(Sprite, StayFrameShowsOnceTheRepeatsAreDone) {
    struct Case {
        int stay;
        float column;
    };
    // A stay frame past the frames shows column 0.
    const Case cases[] = {{3, 3}, {4, 0}, {9, 0}};
    for (const Case& c : cases) {
        // Repeat limit 2 on four frames: eight one-second steps finish two passes, and the sprite
        // ends on the stay frame instead of column 0.
        Sprite sprite = Sheet(4, 1.0f, 2);
        sprite.SetStayLastFrame(c.stay);
        for (int i = 0; i < 8; ++i)
            sprite.Update(1.0f);
        EXPECT_EQ(sprite.loopCount, 2);
        EXPECT_EQ(sprite.GetFrame().x, c.column) << c.stay;
        ExpectClip(sprite, c.column * 16, 0, 16, 16);
        // Once the stay frame shows, further steps keep the column fixed.
        for (int i = 0; i < 5; ++i) {
            sprite.Update(1.0f);
            EXPECT_EQ(sprite.GetFrame().x, c.column) << c.stay;
        }
    }
}

TEST(Sprite, SetFrameAndResetAnimation) {
    Sprite sprite = Sheet(4);
    // A row of -1 keeps the current row; the clip's y is row times 16, so (2, 1) lands at (32,
    // 16).
    sprite.SetFrame(0, -1);
    ExpectClip(sprite, 0, 0, 16, 16);
    sprite.SetFrame(2, 1);
    ExpectClip(sprite, 32, 16, 16, 16);
    EXPECT_EQ(sprite.GetFrame(), GenericPoint<float>(2.0f, 1.0f));
    sprite.SetFrame(5, -1);  // past the frames: column 0, row kept
    EXPECT_EQ(sprite.GetFrame(), GenericPoint<float>(0.0f, 1.0f));
    ExpectClip(sprite, 0, 16, 16, 16);

    sprite.SetFrame(3, 0);
    sprite.Update(0.5f);
    sprite.loopCount = 3;
    // ResetAnimation(true) sets the column to 0, clears the clock and the loops, and moves one row
    // down, from 0 to 1 here. It leaves the clip where SetFrame(3, 0) put it.
    sprite.ResetAnimation(true);
    EXPECT_EQ(sprite.GetFrame(), GenericPoint<float>(0.0f, 1.0f));
    EXPECT_EQ(sprite.loopCount, 0);
    EXPECT_EQ(sprite.frameClock, 0.0f);
    ExpectClip(sprite, 48, 0, 16, 16);  // not recomputed
    // With false the row stays as it is.
    sprite.ResetAnimation(false);
    EXPECT_EQ(sprite.GetFrame().y, 1.0f);
}

TEST(Sprite, SetGridCutsTheScaledTexture) {
    Sprite sprite = Sheet(4);
    sprite.loopCount = 2;
    // Setting a grid recounts the frames as texture width over cell width, 64 / 8 = 8, and clears
    // the loop count.
    sprite.SetGrid(8, 32);  // the height is held to the texture's
    EXPECT_EQ(sprite.GetGrid(), GenericPoint<int>(8, 16));
    EXPECT_EQ(sprite.GetFrameCount(), 8);
    EXPECT_EQ(sprite.loopCount, 0);
    ExpectClip(sprite, 0, 0, 16, 16);  // the clip stays

    // Scale multiplies the texture size to 64 × 2 = 128 wide and 16 × 0.5 = 8 high, which SetGrid
    // then divides.
    sprite.SetScale({2.0f, 0.5f});
    sprite.SetGrid(32, 4);
    EXPECT_EQ(sprite.GetGrid(), GenericPoint<int>(32, 4));
    EXPECT_EQ(sprite.GetFrameCount(), 4);  // 128 / 32
    EXPECT_EQ(sprite.GetWidth(), 128);
    EXPECT_EQ(sprite.GetHeight(), 8);
    EXPECT_EQ(sprite.GetFrameWidth(), 32);  // clip w 16 × 2
    // The clip height times the scale: 16 × 0.5 = 8.
    EXPECT_EQ(sprite.GetFrameHeight(), 8);

    // A zero width keeps the count and the loops.
    sprite.loopCount = 5;
    sprite.SetGrid(0, 4);
    EXPECT_EQ(sprite.GetFrameCount(), 4);
    EXPECT_EQ(sprite.loopCount, 5);
    // A negative size is kept: 128 / -16 frames.
    sprite.SetGrid(-16, -4);
    EXPECT_EQ(sprite.GetGrid(), GenericPoint<int>(-16, -4));
    // The count follows the sign of the division, and the loops reset as they do for any nonzero
    // width.
    EXPECT_EQ(sprite.GetFrameCount(), -8);
    EXPECT_EQ(sprite.loopCount, 0);
}

TEST(Sprite, FrameCountOfZeroNeverDivides) {
    Sprite sprite = Sheet(4);
    // A count of 0 also clears the loop count.
    sprite.SetFrameCount(0);
    EXPECT_EQ(sprite.loopCount, 0);
    // With no frames, every step counts as running past the last one, so each of the three updates
    // wraps to column 0 and adds a loop.
    for (int i = 0; i < 3; ++i)
        sprite.Update(1.0f);
    // Every advance wraps.
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    EXPECT_EQ(sprite.loopCount, 3);
    // Any column at or past a count of 0 falls back to column 0, and so does the stay frame.
    sprite.SetFrame(2, -1);
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    sprite.SetStayLastFrame(1);
    sprite.Update(1.0f);
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    // SetGrid recounts from the texture, 64 / 16 = 4, which brings the sprite out of the zero
    // count.
    sprite.SetGrid(16, 16);
    EXPECT_EQ(sprite.GetFrameCount(), 4);
    // A copy of a zero-count sprite built anew counts one frame.
    const Sprite rebuilt(sprite.texture, "sheet.png", 0, 1.0f, 1, kTextureNearest);
    EXPECT_EQ(rebuilt.GetFrameCount(), 1);
}

TEST(Sprite, SettersAndGetters) {
    Sprite sprite = Sheet(4);
    // Each alpha in the table, including both ends, reads back unchanged.
    const std::pair<uint8_t, uint8_t> alphas[] = {{0, 0}, {1, 1}, {127, 127}, {128, 128}, {254, 254}, {255, 255}};
    for (auto [set, get] : alphas) {
        sprite.SetAlpha(set);
        EXPECT_EQ(sprite.GetAlpha(), get);
    }
    // ReBlend stores each channel as a fraction of 255, so 51 becomes 0.2.
    sprite.ReBlend(255, 51, 0);
    EXPECT_FLOAT_EQ(sprite.c1, 1.0f);
    EXPECT_FLOAT_EQ(sprite.c2, 0.2f);
    EXPECT_FLOAT_EQ(sprite.c3, 0.0f);
    sprite.SetCenter({3.0f, 4.0f});
    EXPECT_TRUE(sprite.centerSet);
    EXPECT_EQ(sprite.GetCenter(), GenericPoint<float>(3.0f, 4.0f));
    // 3 is SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL; the combined value is stored as given.
    sprite.SetFlip(static_cast<SDL_RendererFlip>(3));
    EXPECT_EQ(sprite.GetFlip(), 3);
    sprite.SetRepeatTimes(3);
    EXPECT_EQ(sprite.GetRepeatTimes(), 3);
    sprite.Update(0.5f);
    // Setting the frame time restarts the clock that the half-second update had advanced.
    sprite.SetFrameTime(2.0f);
    EXPECT_EQ(sprite.GetFrameTime(), 2.0f);
    EXPECT_EQ(sprite.frameClock, 0.0f);
    sprite.SetScaleX(3.0f);
    sprite.SetScaleY(0.5f);
    EXPECT_EQ(sprite.GetScale(), GenericPoint<float>(3.0f, 0.5f));
    // Frame sizes are the clip times the scale: 3 × 3 = 9 wide and 4 × 0.5 = 2 high.
    sprite.SetClip(1, 2, 3, 4);
    ExpectClip(sprite, 1, 2, 3, 4);
    EXPECT_EQ(sprite.GetFrameWidth(), 9);
    EXPECT_EQ(sprite.GetFrameHeight(), 2);
}

TEST(Sprite, CopiesShareTheTextureAndAnimateAlone) {
    Sprite first = Sheet(4);
    // A copy shares the texture handle but has its own frame and clock, so advancing the copy
    // leaves the source on column 0.
    Sprite second = first;
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(second.GetTexture(), first.GetTexture());
    second.Update(1.0f);
    EXPECT_EQ(first.GetFrame().x, 0.0f);
    EXPECT_EQ(second.GetFrame().x, 1.0f);
    // Assignment to a default sprite takes over both the handle and the current frame.
    Sprite third;
    third = second;
    EXPECT_EQ(third.GetFrame().x, 1.0f);
    EXPECT_EQ(third.texture, first.texture);
}

TEST(Sprite, TruncationHoldsOutOfRangeValues) {
    // TruncateToInt cuts toward zero and holds values past the int range at INT_MAX and -INT_MAX,
    // not INT_MIN; NaN gives 0.
    EXPECT_EQ(tarn::TruncateToInt(15.9), 15);
    EXPECT_EQ(tarn::TruncateToInt(-2.7), -2);
    EXPECT_EQ(tarn::TruncateToInt(1e30), INT_MAX);
    EXPECT_EQ(tarn::TruncateToInt(-1e30), -INT_MAX);
    EXPECT_EQ(tarn::TruncateToInt(std::nan("")), 0);
}

TEST(Sprite, CountersScriptsSetToTheEdgeWrapAsWordsDo) {
    Sprite sprite = Sheet(4);
    // Row INT32_MAX, moved one row down by ResetAnimation(true), comes out as INT32_MIN.
    sprite.SetFrame(0, INT32_MAX);
    sprite.ResetAnimation(true);
    EXPECT_EQ(sprite.GetFrame().y, static_cast<float>(INT32_MIN));
    sprite.SetFrameCount(INT32_MAX);
    // Column INT32_MAX - 1 is the last of INT32_MAX frames, so one step passes the end and the
    // loop count goes from INT32_MAX to INT32_MIN.
    sprite.SetFrame(INT32_MAX - 1, 0);
    sprite.loopCount = INT32_MAX;
    sprite.Update(1.0f);
    // The last column passed: a pass more, from the first column.
    EXPECT_EQ(sprite.GetFrame().x, 0.0f);
    EXPECT_EQ(sprite.loopCount, INT32_MIN);
}
