// Brittle blocks: what starts the crumbling, and its timing.
#include <gtest/gtest.h>

#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

TEST(BrittleBlock, OnlyWhatStandsOnItStartsTheCrumbling) {
    struct Case {
        GenericRect<float> toucher;
        bool starts;
    };
    // The block's top is at y 32.
    const Case cases[] = {
        {{0.0f, 16.0f, 16.0f, 16.0f}, true},    // standing exactly on it
        {{4.0f, 10.0f, 16.0f, 16.0f}, true},    // above it
        {{-16.0f, 24.0f, 16.0f, 16.0f}, false}, // from the side
        {{0.0f, 40.0f, 16.0f, 16.0f}, false},   // from below
        {{0.0f, 16.5f, 16.0f, 16.0f}, false},   // its bottom half a pixel into the block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toucher.y);
        BrittleBlock block(0.0f, 32.0f);
        Creature toucher(c.toucher);
        block.NotifyCollision(&toucher);
        EXPECT_EQ(block.stage, c.starts ? 1 : 0);
    }
    BrittleBlock block(0.0f, 32.0f);
    block.NotifyCollision(nullptr);
    EXPECT_EQ(block.stage, 0);
}

TEST(BrittleBlock, SolidThroughStageThreeGoneAfterStageEight) {
    BlockWorld world;
    BrittleBlock* block = world.Add(BrittleBlock(0.0f, 32.0f));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->solid);
    EXPECT_EQ(block->stageTimer, 1.0f);
    EXPECT_TRUE(block->canForceUpdate());
    // Untouched, it never changes.
    world.Step(0.5f, 30);
    EXPECT_EQ(block->stage, 0);
    EXPECT_TRUE(block->solid);

    Creature rider({0.0f, 16.0f, 16.0f, 16.0f});
    block->NotifyCollision(&rider);
    // A second touch does not start it again.
    block->NotifyCollision(&rider);
    struct Moment {
        int updates;  // of 0.5 since the touch
        int stage;
        bool solid;
        bool dead;
    };
    const Moment moments[] = {{1, 1, true, false},  {2, 2, true, false},  {5, 3, true, false},
                              {6, 4, false, false}, {15, 8, false, false}, {16, 9, false, true}};
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.updates);
        for (; done < m.updates; ++done)
            block->Update(0.5f);
        EXPECT_EQ(block->stage, m.stage);
        EXPECT_EQ(block->solid, m.solid);
        EXPECT_EQ(block->IsDead(), m.dead);
    }
}

TEST(BrittleBlock, DrawsTheFrameOfItsStage) {
    BrittleBlock block(0.0f, 0.0f);
    block.stage = 3;
    block.Render();
    EXPECT_EQ(block.sprite.clip.x, 48.0f);
    EXPECT_EQ(block.sprite.clip.y, 0.0f);
    EXPECT_EQ(block.sprite.clip.w, 16.0f);
    EXPECT_EQ(block.sprite.clip.h, 16.0f);
}
