// One-way platforms: which side holds, and dropping through with down held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Controls.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

TEST(PlataformBlock, SolidFromItsSide) {
    BlockWorld world;
    // The drop-through is read through kDownAction, so the down key is bound to it before any case
    // forces it.
    Controls::AddBinding(PlataformBlock::kDownAction, ControlBinding("keyboard", SDLK_DOWN, 0));
    struct Case {
        int32_t side;
        float heroY;  // the platform is at y 48, the hero 16 high
        bool down;
        bool solid;
    };
    // Each case gives the platform's side, the hero's top, whether down is held, and the expected
    // solidity; side 0 holds only with the hero's feet above its top (20 + 16 = 36 < 48) and down
    // not held; with side 3 a hero 32 high ends on 48 and gets no floor; with side 5 the hero 60
    // high, under its bottom at 56, hits it.
    const Case cases[] = {
        {0, 20.0f, false, true},  {0, 20.0f, true, false}, {0, 40.0f, false, false}, {3, 20.0f, true, true},
        {3, 32.0f, false, false}, {5, 60.0f, false, true}, {5, 56.0f, false, false}, {5, 20.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.heroY << " " << c.down);
        PlataformBlock* block = world.Add(PlataformBlock(0.0f, 48.0f, c.side));
        ASSERT_NE(block, nullptr);
        // A fresh platform is not solid; only the step decides.
        EXPECT_FALSE(block->solid);
        // Clears the down forced by a previous case, so it doesn't leak into this one.
        Controls::GetMap().ClearForced();
        if (c.down)
            Controls::GetMap().ForceAction(PlataformBlock::kDownAction, 100.0f);
        Creature* hero = world.Hero({0.0f, c.heroY, 16.0f, 16.0f});
        world.Step(0.1f);
        EXPECT_EQ(block->solid, c.solid);
        // Both are killed so the next case's step sees only its own hero and platform.
        hero->Kill();
        block->Kill();
    }
}

TEST(PlataformBlock, WithoutAHeroNothingChanges) {
    BlockWorld world;
    PlataformBlock* block = world.Add(PlataformBlock(0.0f, 48.0f, 0));
    // Set solid by hand: with no hero the step leaves it as it was.
    block->solid = true;
    world.Step(0.1f);
    EXPECT_TRUE(block->solid);
    EXPECT_EQ(block->box.w, 16.0f);
    EXPECT_EQ(block->box.h, 8.0f);
    EXPECT_FALSE(block->canForceUpdate());
}
