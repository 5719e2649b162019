// Fading blocks: the shown, warning, vanishing and gone cycle, the combo
// pause and creatures caught inside.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/collision/RectGeometry.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

// With a frame time of 2.0 and three frames, the block is shown for 6 updates of 1.0. It warns
// from update 6 to 10 (timer 5.0), vanishes for two frames, from update 11 to 14, and is gone from
// update 15, though still solid on that update. It shows again at 25 (15 + 10), warns at 31 and
// vanishes at 41 after a warning of 10.0.
TEST(FadingBlock, ComesAndGoesInACycle) {
    BlockWorld world;
    FadingBlock* block = world.Add(FadingBlock(0.0f, 0.0f, 5.0f));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->sprite.currentFrame.y, 1);
    EXPECT_EQ(block->sprite.GetFrameCount(), 3);
    EXPECT_EQ(block->sprite.GetFrameTime(), 2.0f);
    struct Moment {
        int updates;  // of 1.0
        int state;
        bool solid;
        int row;
    };
    // Shown for one pass (3 x 2.0), warned for the first timer (5.0),
    // vanishing for one pass (2 x 2.0), gone for 10.0, shown again; every
    // later warning lasts 10.0.
    const Moment moments[] = {
        {5, 0, true, 1},   {6, 1, true, 2},   {10, 1, true, 2},  {11, 2, true, 3}, {14, 2, true, 3},
        {15, 4, true, 3},  {16, 4, false, 3}, {24, 4, false, 3}, {25, 0, true, 1}, {30, 0, true, 1},
        {31, 1, true, 2},  {40, 1, true, 2},  {41, 2, true, 3},
    };
    // The update count carries from one moment to the next, so each moment's figure is counted
    // from the start.
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.updates);
        for (; done < m.updates; ++done)
            world.Step(1.0f);
        EXPECT_EQ(block->state, m.state);
        EXPECT_EQ(block->solid, m.solid);
        EXPECT_EQ(block->sprite.currentFrame.y, m.row);
        EXPECT_FALSE(block->IsDead());
    }
}

TEST(FadingBlock, PausesDuringACombo) {
    BlockWorld world;
    FadingBlock* block = world.Add(FadingBlock(0.0f, 0.0f, 5.0f));
    GameWide().comboState = 2;
    // During a combo neither the state nor the frame advances. After it ends, 6 updates reach the
    // warning, as for a new block.
    world.Step(1.0f, 20);
    EXPECT_EQ(block->state, 0);
    EXPECT_EQ(block->sprite.currentFrame.x, 0);
    GameWide().comboState = 0;
    world.Step(1.0f, 6);
    EXPECT_EQ(block->state, 1);
}

TEST(FadingBlock, OutsideTheUpdateZoneItsCycleWaits) {
    BlockWorld world;
    FadingBlock* block = world.Add(FadingBlock(0.0f, 0.0f, 5.0f));
    world.Step(1.0f, 3);
    // The block has had 3 updates in the zone before this. The 20 outside change nothing, and the
    // 3 after make 6, so the count resumes where it stopped.
    Camera::GetInstance().updateZone = {500, 500, 160, 144};
    world.Step(1.0f, 20);
    EXPECT_EQ(block->state, 0);
    Camera::GetInstance().updateZone = {-100000, -100000, 200000, 200000};
    world.Step(1.0f, 3);
    EXPECT_EQ(block->state, 1);
}

TEST(FadingBlock, MovesCreaturesOutOfItWhileSolid) {
    BlockWorld world;
    FadingBlock* block = world.Add(FadingBlock(0.0f, 0.0f, 5.0f));
    const GenericRect<float> start{0.0f, 10.0f, 8.0f, 8.0f};
    Creature* caught = world.Add(Creature(start));
    Creature* clear = world.Add(Creature({40.0f, 0.0f, 8.0f, 8.0f}));
    world.Step(0.1f);
    EXPECT_FALSE(RectsOverlap(caught->box, block->box));
    // Along the block's sine and cosine pair, the first step of 0.2 that
    // frees it.
    const float a = std::atan2(8.0f - 14.0f, 8.0f - 4.0f);
    // The distance moved is recovered from the sideways shift divided by the sine.
    const float d = (caught->box.x - start.x) / std::sin(a);
    // The downward shift must equal the cosine times that same distance, so the creature moved
    // along a single direction.
    EXPECT_NEAR(caught->box.y - start.y, std::cos(a) * d, 1e-4);
    const GenericRect<float> shorter{start.x + std::sin(a) * (d - 0.2f), start.y + std::cos(a) * (d - 0.2f), 8.0f,
                                     8.0f};
    // Backing off one 0.2 step still overlaps the block, so the push stops at the first step that
    // frees the creature.
    EXPECT_TRUE(RectsOverlap(shorter, block->box));
    EXPECT_EQ(clear->box.x, 40.0f);
    EXPECT_EQ(clear->box.y, 0.0f);
    // Gone, it lets them be.
    block->solid = false;
    block->state = FadingBlock::kGone;
    // The large timer keeps the block gone through the step that follows.
    block->timer = 100.0f;
    caught->box = start;
    world.Step(0.1f);
    EXPECT_EQ(caught->box.x, start.x);
    EXPECT_EQ(caught->box.y, start.y);
}
