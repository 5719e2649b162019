// Pistons: how they are made, their cycle, what they pass through and what
// they stop on, and the hero caught under one.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

TEST(PistonBlock, MadeFromTheMapsNumbersAndVariant) {
    struct Case {
        const char* variant;
        float w;
    };
    for (const Case& c : {Case{"", 16.0f}, Case{"big", 32.0f}, Case{"other", 16.0f}}) {
        SCOPED_TRACE(c.variant);
        PistonBlock piston(32.0f, 48.0f, 150, 50, c.variant);
        EXPECT_EQ(piston.box.x, 32.0f);
        EXPECT_EQ(piston.box.y, 48.0f);
        EXPECT_EQ(piston.box.w, c.w);
        EXPECT_EQ(piston.box.h, 16.0f);
        EXPECT_TRUE(piston.solid);
        EXPECT_FALSE(piston.IsDead());
        EXPECT_FLOAT_EQ(piston.startDelay, 1.5f);
        EXPECT_FLOAT_EQ(piston.holdTime, 0.5f);
        EXPECT_EQ(piston.holdTimer, 0.0f);
        EXPECT_EQ(piston.state, 0);
        EXPECT_EQ(piston.ignoredCount, 0);
        EXPECT_TRUE(piston.firstUpdate);
        EXPECT_TRUE(piston.canForceUpdate());
    }
    EXPECT_TRUE(PistonBlock().IsDead());
}

TEST(PistonBlock, CyclesPassingThroughPistonsAndTheBlocksItWasBuiltInto) {
    BlockWorld world;
    // Delay 0, hold 1.0; the floor's top is at 48.
    PistonBlock* piston = world.Add(PistonBlock(0.0f, 0.0f, 0, 100, ""));
    CollisionBlock* built = world.Add(CollisionBlock(0.0f, 8.0f));
    PistonBlock* other = world.Add(PistonBlock(0.0f, 30.0f, 10000, 100, ""));
    world.Add(CollisionBlock(0.0f, 48.0f));
    ASSERT_TRUE(piston && built && other);

    // Frame by frame at 0.5: the state seen after each update, and the height.
    std::vector<int> states;
    std::vector<float> heights;
    for (int i = 0; i < 27; ++i) {
        piston->Update(0.5f);
        states.push_back(piston->state);
        heights.push_back(piston->box.h);
        EXPECT_EQ(piston->data[0], static_cast<float>(piston->state));
    }
    ASSERT_EQ(piston->ignoredCount, 1);
    EXPECT_EQ(piston->ignored[0], built);
    // The first frame only spends the delay.
    EXPECT_EQ(heights[0], 16.0f);
    // Then it grows 5 a frame, through the block it was built into and the
    // other piston, until it meets the floor on the eighth frame.
    EXPECT_EQ(heights[1], 21.0f);
    EXPECT_EQ(heights[6], 46.0f);
    EXPECT_EQ(states[6], 0);
    EXPECT_EQ(heights[7], 51.0f);
    EXPECT_EQ(states[7], 1);
    // Held for the hold time: it draws back on the third frame after.
    EXPECT_EQ(states[9], 1);
    EXPECT_EQ(states[10], 2);
    EXPECT_EQ(heights[10], 51.0f);
    // Back at one tile after twelve frames of 3.
    EXPECT_EQ(heights[21], 18.0f);
    EXPECT_EQ(states[21], 2);
    EXPECT_EQ(heights[22], 16.0f);
    EXPECT_EQ(states[22], 3);
    EXPECT_EQ(states[24], 3);
    EXPECT_EQ(states[25], 0);
    EXPECT_EQ(heights[26], 21.0f);
}

TEST(PistonBlock, RecordsAtMostSixtyFourBlocksAndStopsOnTheRest) {
    BlockWorld world;
    for (int overlapping : {64, 70}) {
        SCOPED_TRACE(overlapping);
        world.Clear();
        PistonBlock* piston = world.Add(PistonBlock(0.0f, 0.0f, 0, 100, ""));
        for (int i = 0; i < overlapping; ++i)
            ASSERT_NE(world.Add(CollisionBlock(0.0f, 4.0f)), nullptr);
        piston->Update(0.5f);
        EXPECT_EQ(piston->ignoredCount, 64);
        piston->Update(0.5f);
        EXPECT_EQ(piston->state, overlapping > 64 ? 1 : 0);
    }
}

TEST(PistonBlock, PushesTheHeroOutDownwardsAndTellsHim) {
    BlockWorld world;
    PistonBlock* piston = world.Add(PistonBlock(0.0f, 0.0f, -100, 100, ""));
    Creature* hero = world.Hero({0.0f, 20.0f, 16.0f, 16.0f});
    piston->Update(0.5f);
    EXPECT_EQ(piston->box.h, 21.0f);
    // A pixel at a time until he no longer touches it.
    EXPECT_EQ(hero->box.y, 22.0f);
    EXPECT_EQ(hero->touched, std::vector<GameObject*>{piston});
    // Outside the camera nothing is pushed.
    Camera::GetInstance().rect = {200, 200, 160, 144};
    hero->box.y = 22.0f;
    piston->Update(0.5f);
    EXPECT_EQ(piston->box.h, 26.0f);
    EXPECT_EQ(hero->box.y, 22.0f);
    EXPECT_EQ(hero->touched.size(), 1u);
}
