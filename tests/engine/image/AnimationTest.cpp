/*
 * Drives Animation through its clock and checks its frame counters, end flags and sprite drawing.
 * RunTable plays each Table's Steps in order on one fresh Animation and compares sprX, both end
 * flags, loops and running after every Update, so each row's expectations build on the rows before
 * it. The other tests cover the defaults, pausing, restarting with SetAnimation and
 * ResetAnimation, copying a cell into a Sprite, and the 32-bit wrap of counters set from outside.
 */
#include <gtest/gtest.h>

#include "engine/core/StartFlags.h"
#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// The state expected right after one Update(dt): frame is the column sprX, while end and frameEnd
// are IsAnimationEnd and IsFrameEnd.
struct Step {
    float dt;
    int frame;
    bool end;
    bool frameEnd;
    int loops;
    bool running;
};

struct Table {
    const char* what;
    bool canRepeat;
    int repeatTimes;
    int frames;
    std::vector<Step> steps;
};

void RunTable(const Table& table) {
    Animation animation;
    animation.canRepeat = table.canRepeat;
    animation.SetRepeatTimes(table.repeatTimes);
    // Row 0 with one second per frame, so a step of 1.0 uses up exactly one frame's delay.
    animation.SetAnimation(0, table.frames, 1.0f);
    int index = 0;
    for (const Step& step : table.steps) {
        animation.Update(step.dt);
        const std::string where = std::string(table.what) + " step " + std::to_string(index++);
        EXPECT_EQ(animation.sprX, step.frame) << where;
        EXPECT_EQ(animation.IsAnimationEnd(), step.end) << where;
        EXPECT_EQ(animation.IsFrameEnd(), step.frameEnd) << where;
        EXPECT_EQ(animation.loops, step.loops) << where;
        EXPECT_EQ(animation.running, step.running) << where;
    }
}
}  // namespace

TEST(Animation, Defaults) {
    const Animation animation;
    EXPECT_EQ(animation.maxFrames, 1);
    EXPECT_EQ(animation.sprDelay, 1.0f);
    EXPECT_EQ(animation.sprMaxDelay, 1.0f);
    EXPECT_TRUE(animation.canRepeat);
    EXPECT_TRUE(animation.running);
    EXPECT_FALSE(animation.paused);
    EXPECT_FALSE(animation.IsAnimationEnd());
    EXPECT_FALSE(animation.IsFrameEnd());
    // Adds up the eight integer counters and expects a total of 0 in one check.
    EXPECT_EQ(animation.loops + animation.repeatsLeft + animation.sprX + animation.sprY + animation.sprW +
                  animation.sprH + animation.lastFrame + animation.repeatTimes,
              0);
}

TEST(Animation, TablesOfUpdates) {
    // In the first row, with canRepeat false and 3 frames, two 1-second steps reach columns 1 and
    // 2. The third stops on column 2 with running false and the end flag set, and later steps,
    // even of 5 seconds, change nothing. In the third row 0.25 and 0.5 add up to 0.75 of the
    // 1-second delay, so the column stays 0 until the 3-second step.
    const Table tables[] = {
        {"stops on its last cell",
         false,
         0,
         3,
         {{1.0f, 1, false, true, 0, true},
          {1.0f, 2, false, true, 0, true},
          {1.0f, 2, true, false, 0, false},
          {1.0f, 2, true, false, 0, false},
          {5.0f, 2, true, false, 0, false}}},
        {"wraps with one repeat",
         true,
         1,
         3,
         {{1.0f, 1, false, true, 0, true},
          {1.0f, 2, false, true, 0, true},
          {1.0f, 0, true, true, 1, true},
          {1.0f, 1, false, true, 1, true},
          {1.0f, 2, false, true, 1, true},
          // Repeats left fall below 0: the end comes again at every pass.
          {1.0f, 0, true, true, 2, true}}},
        {"small steps only lower the delay",
         true,
         0,
         2,
         {{0.25f, 0, false, false, 0, true},
          {0.5f, 0, false, false, 0, true},
          // One frame per update whatever the overshoot.
          {3.0f, 1, false, true, 0, true},
          {0.5f, 1, false, false, 0, true}}},
        {"a frame count of 0 wraps at every advance",
         true,
         0,
         0,
         {{1.0f, 0, true, true, 1, true}, {1.0f, 0, true, true, 2, true}}},
        {"a non-repeating row with repeats left never ends",
         false,
         2,
         2,
         {{1.0f, 1, false, true, 0, true}, {1.0f, 1, false, false, 0, false}, {1.0f, 1, false, false, 0, false}}},
    };
    for (const Table& table : tables)
        RunTable(table);
}

TEST(Animation, PauseFreezesClockAndFlags) {
    Animation animation;
    animation.SetAnimation(0, 2, 1.0f);
    animation.Update(1.0f);
    EXPECT_TRUE(animation.IsFrameEnd());
    animation.Pause(true);
    // While paused, updates move neither the column nor the delay, which was restarted at 1.0 when
    // frame 0 ended, and the frame-end flag stays set.
    animation.Update(1.0f);
    animation.Update(1.0f);
    EXPECT_EQ(animation.sprX, 1);
    EXPECT_TRUE(animation.IsFrameEnd());
    EXPECT_EQ(animation.sprDelay, 1.0f);
    animation.Pause(false);
    // The delay counts down from 1.0: a step of 0.5 leaves 0.5 and ends no frame.
    animation.Update(0.5f);
    EXPECT_FALSE(animation.IsFrameEnd());
    EXPECT_EQ(animation.sprDelay, 0.5f);
}

TEST(Animation, SetAnimationRestartsAndKeepsTheTimeWhenNegative) {
    Animation animation;
    animation.SetRepeatTimes(3);
    animation.SetAnimation(0, 4, 2.5f);
    // Two 2.5-second updates reach column 2, so the restart below has a moved column and delay to
    // undo.
    animation.Update(2.5f);
    animation.Update(2.5f);
    animation.Pause(true);
    // A negative time keeps the 2.5-second delay, while the row and column are set anew and
    // repeatsLeft reads 3.
    animation.SetAnimation(2, 4, -1.0f);
    EXPECT_EQ(animation.sprY, 2);
    EXPECT_EQ(animation.sprX, 0);
    EXPECT_EQ(animation.maxFrames, 4);
    EXPECT_EQ(animation.sprMaxDelay, 2.5f);
    EXPECT_EQ(animation.sprDelay, 2.5f);
    EXPECT_EQ(animation.repeatsLeft, 3);
    EXPECT_TRUE(animation.running);
    EXPECT_TRUE(animation.paused);  // untouched
    animation.SetAnimation(1, 4, std::nanf(""));
    EXPECT_EQ(animation.sprMaxDelay, 2.5f);
    animation.SetAnimationTime(0.5f);
    EXPECT_EQ(animation.sprDelay, 0.5f);
    EXPECT_EQ(animation.sprMaxDelay, 0.5f);
    // Sizes are cut toward zero and held at 0 or above: 15.9 gives 15, and below, -1 and NaN both
    // give 0.
    animation.SetGridSize(15.9f, -2.7f);
    EXPECT_EQ(animation.sprW, 15);
    EXPECT_EQ(animation.sprH, 0);  // no negative cells
    animation.SetGridSize(-1.0f, std::nanf(""));
    EXPECT_EQ(animation.sprW, 0);
    EXPECT_EQ(animation.sprH, 0);
}

TEST(Animation, ResetAnimationReturnsToTheFirstFrame) {
    Animation animation;
    animation.canRepeat = false;
    animation.SetRepeatTimes(0);
    // Row 1 of two frames. The first update reaches column 1, the second stops the run, and the
    // third changes nothing.
    animation.SetAnimation(1, 2, 1.0f);
    for (int i = 0; i < 3; ++i)
        animation.Update(1.0f);
    EXPECT_FALSE(animation.running);
    EXPECT_TRUE(animation.IsAnimationEnd());
    animation.ResetAnimation();
    EXPECT_TRUE(animation.running);
    EXPECT_FALSE(animation.IsAnimationEnd());
    EXPECT_EQ(animation.sprX, 0);
    EXPECT_EQ(animation.sprY, 1);
    EXPECT_EQ(animation.sprDelay, 1.0f);
}

TEST(Animation, DrawsItsCellIntoTheSprite) {
    EngineHarness engine(kStartSDL | kStartScreen);
    WritePng("tall.png", 64, 32, SheetPixels(16, 16));
    AssetMannager assets;
    Sprite sheet = assets.MakeSprite("tall.png");
    Sprite without;
    Animation animation;
    animation.SetGridSize(16.0f, 16.0f);
    animation.SetAnimation(1, 4, 1.0f);
    animation.Update(1.0f);

    // No texture: nothing changes.
    animation.ApplyFrame(without, 1);
    EXPECT_FALSE(animation.frameApplied);
    EXPECT_EQ(without.GetFlip(), SDL_FLIP_NONE);

    const tarn::Picture picture = DrawFrame([&] {
        // The expected pixels put this cell on columns 10 to 25, so the x of 10.7 lands on column
        // 10.
        animation.Render(10.7f, 20.2f, sheet, SDL_FLIP_HORIZONTAL, 0.0f);
        EXPECT_FALSE(animation.frameApplied);
        // Flip 3 keeps the sprite's flip but still sets the cell.
        animation.Update(1.0f);
        // After the second update the cell is column 2 of row 1, giving a clip x of 32 = 2 × 16
        // and a y of 16 = 1 × 16.
        animation.ApplyFrame(sheet, 3);
        EXPECT_TRUE(animation.frameApplied);
        // Although 0 is passed here, the sprite keeps its horizontal flip, as the GetFlip check
        // and the marker at x 48 show.
        animation.Render(40, 20, sheet, 0, 0.0f);
    });
    EXPECT_EQ(sheet.GetFlip(), SDL_FLIP_HORIZONTAL);
    EXPECT_FLOAT_EQ(sheet.clip.x, 32.0f);
    EXPECT_FLOAT_EQ(sheet.clip.y, 16.0f);
    EXPECT_FLOAT_EQ(sheet.clip.w, 16.0f);
    EXPECT_FLOAT_EQ(sheet.clip.h, 16.0f);
    // Frame 1 of row 1, mirrored: the marker on the right.
    EXPECT_EQ(PixelAt(picture, 10, 20), FrameColor(5));
    EXPECT_EQ(PixelAt(picture, 18, 20), kMarker);
    EXPECT_EQ(PixelAt(picture, 25, 35), FrameColor(5));
    EXPECT_EQ(PixelAt(picture, 26, 20), kBackground);
    EXPECT_EQ(PixelAt(picture, 40, 20), FrameColor(6));
    EXPECT_EQ(PixelAt(picture, 48, 20), kMarker);
}

TEST(Animation, CountersScriptsSetToTheEdgeWrapAsWordsDo) {
    Animation animation;
    animation.canRepeat = true;
    animation.SetAnimation(0, 2, 1.0f);
    animation.sprX = INT32_MAX;  // scripts write it as an unsigned field
    animation.loops = INT32_MAX;
    animation.repeatsLeft = INT32_MIN;
    // From INT32_MAX the column steps past the frame count and starts again at 0. loops goes up by
    // one to INT32_MIN, and repeatsLeft goes down by one to INT32_MAX.
    animation.Update(1.0f);
    // The column wrapped past the frame count: the row starts over.
    EXPECT_EQ(animation.sprX, 0);
    EXPECT_EQ(animation.loops, INT32_MIN);
    EXPECT_EQ(animation.repeatsLeft, INT32_MAX);
}
