// Conveyor belts: their size, step and the crush zone in their body.
#include <gtest/gtest.h>

#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

// Width is 16 per tile, with the extra tiles added: extra 2 gives 48. The speed is 5, its sign set
// by the direction flag. The crush zone sits 1 in and 2 down from the box, 2 narrower and 13 high:
// (32, 64) gives (33, 66), and 48 wide gives 46.
TEST(ConveyourBelt, SizeSpeedAndCrushZone) {
    struct Case {
        int32_t extra;
        bool right;
        float w, speed, zoneW;
    };
    const Case cases[] = {{0, true, 16.0f, 5.0f, 14.0f}, {2, false, 48.0f, -5.0f, 46.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        ConveyourBelt belt(32.0f, 64.0f, c.extra, c.right);
        EXPECT_EQ(belt.box.w, c.w);
        EXPECT_EQ(belt.box.h, 16.0f);
        EXPECT_TRUE(belt.solid);
        EXPECT_FALSE(belt.IsDead());
        EXPECT_EQ(belt.speed.x, c.speed);
        EXPECT_EQ(belt.crushZone.x, 33.0f);
        EXPECT_EQ(belt.crushZone.y, 66.0f);
        EXPECT_EQ(belt.crushZone.w, c.zoneW);
        EXPECT_EQ(belt.crushZone.h, 13.0f);
        // The belt answers to the shared number 1331 and to its own type number, but not to the
        // plain block's.
        EXPECT_TRUE(belt.Is(1331));
        EXPECT_TRUE(belt.Is(TypeId<ConveyourBelt>()));
        EXPECT_FALSE(belt.Is(TypeId<CollisionBlock>()));
    }
}

TEST(ConveyourBelt, CrushesOnlyAHeroPushedIntoIt) {
    BlockWorld world;
    ConveyourBelt* belt = world.Add(ConveyourBelt(0.0f, 32.0f, 0, true));
    ASSERT_NE(belt, nullptr);
    struct Case {
        GenericRect<float> hero;
        bool crushed;
    };
    // The crush zone is (1, 34, 14, 13).
    const Case cases[] = {
        {{0.0f, 16.0f, 16.0f, 16.0f}, false},   // standing on it
        {{0.0f, 17.5f, 16.0f, 16.0f}, false},   // sunk in less than two pixels
        {{0.0f, 18.0f, 16.0f, 16.0f}, true},    // its bottom on the zone's top
        {{-15.0f, 34.0f, 16.0f, 16.0f}, true},  // pushed in from the left, edges touching
        {{-16.0f, 34.0f, 16.0f, 16.0f}, false}, // against the belt's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hero.x << "," << c.hero.y);
        // Each case sets a fresh current player, and the one before is killed at the case's end,
        // so only the case's own hero can be crushed.
        Creature* hero = world.Hero(c.hero);
        world.Step(0.5f);
        // A crush reports no source and the amount 999.
        EXPECT_EQ(hero->damage.size(), c.crushed ? 1u : 0u);
        if (c.crushed) {
            EXPECT_EQ(hero->damage[0].first, nullptr);
            EXPECT_EQ(hero->damage[0].second, 999);
        }
        hero->Kill();
    }
    // The step is speed times the frame time: 5 × 0.5 = 2.5 across, none down.
    EXPECT_EQ(belt->step.x, 2.5f);
    EXPECT_EQ(belt->step.y, 0.0f);
}

TEST(ConveyourBelt, StandsStillDuringACombo) {
    BlockWorld world;
    ConveyourBelt* belt = world.Add(ConveyourBelt(0.0f, 32.0f, 0, false));
    // This hero lies wholly inside the crush zone (1, 34, 14, 13), so only the combo keeps it from
    // being crushed on the first step.
    Creature* hero = world.Hero({4.0f, 36.0f, 8.0f, 8.0f});
    GameWide().comboState = 1;
    world.Step(0.5f);
    EXPECT_EQ(belt->step.x, 0.0f);
    EXPECT_TRUE(hero->damage.empty());
    GameWide().comboState = 0;
    world.Step(0.5f);
    // Once the combo ends, one step moves the left-running belt -5 × 0.5 and crushes the hero.
    EXPECT_EQ(belt->step.x, -2.5f);
    EXPECT_EQ(hero->damage.size(), 1u);
}
