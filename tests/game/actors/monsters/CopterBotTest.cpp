// The copter sees the hero only diagonally below and ahead of it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

// Each case places a point hero at an angle and distance from the copter's eye point. With y
// growing downward, 90 is straight below, 180 is level on the left and 45 is below on the right.
// Facing left, 134.5 and 136.5 drop but 131 does not. Facing right, 44.5 drops. A reach of 85 is
// too far, and a check delay of 1 blocks the drop.
TEST(CopterBot, DropsOnlyOnAHeroInItsNarrowConeBelowAndAhead) {
    EnemyWorld world;
    struct Case {
        const char* what;
        int32_t dir;
        float degrees;  // from the eye point, growing downwards
        float reach;
        float checkDelay;
        bool drops;
    };
    const Case cases[] = {
        {"ahead and below, facing left", 1, 134.5f, 40.0f, 0.0f, true},
        {"near the cone's edge", 1, 136.5f, 40.0f, 0.0f, true},
        {"just outside the cone", 1, 131.0f, 40.0f, 0.0f, false},
        {"straight below", 1, 90.0f, 40.0f, 0.0f, false},
        {"level with it", 1, 180.0f, 40.0f, 0.0f, false},
        {"behind it", 1, 45.0f, 40.0f, 0.0f, false},
        {"ahead and below, facing right", 0, 44.5f, 40.0f, 0.0f, true},
        {"the left cone while facing right", 0, 134.5f, 40.0f, 0.0f, false},
        {"beyond 80 pixels of the eye", 1, 134.5f, 85.0f, 0.0f, false},
        {"still cooling down", 1, 134.5f, 40.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        CopterBot copter(100.0f, 100.0f);
        copter.dir = c.dir;
        copter.checkDelay = c.checkDelay;
        // The eye point is 16 in from the box's left edge when facing left and at the edge when
        // facing right, and 16 below the top.
        const float eyeX = c.dir == 1 ? copter.box.x + 16.0f : copter.box.x;
        const float eyeY = copter.box.y + 16.0f;
        // The angle is converted to radians for cos and sin.
        const float a = c.degrees * 3.14159265f / 180.0f;
        // A hero as small as a point: the nearest point is the point.
        EnemyStandIn hero({eyeX + c.reach * std::cos(a), eyeY + c.reach * std::sin(a), 0.0f, 0.0f});
        SetCurrentPlayer(&hero);
        float sx = 0.0f;
        float sy = 0.0f;
        copter.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        EXPECT_EQ(copter.todo == CopterBot::kDrop, c.drops) << c.what;
        // Choosing to drop does not move the copter in the same call, so sy stays 0.
        EXPECT_EQ(sy, 0.0f) << c.what;
    }
    SetCurrentPlayer(nullptr);
    // Each drop threw one pellet diagonally down, ahead.
    const std::vector<Shuriken*> pellets = world.Live<Shuriken>();
    // Only the three drop cases threw pellets, and they come back in slot order. The first faced
    // left and threw at -8 in x. The third faced right and threw at +8 in x and +8 in y, which is
    // downward.
    ASSERT_EQ(pellets.size(), 3u);
    EXPECT_EQ(pellets[0]->launchSpeed.x, -8.0f);
    EXPECT_EQ(pellets[2]->launchSpeed.x, 8.0f);
    EXPECT_EQ(pellets[2]->launchSpeed.y, 8.0f);
}

// The dash blow alone leaves it alive. A later hit of 1 kills it and leaves two fragments.
TEST(CopterBot, TheDashBlowLeavesItAndOtherHitsBreakIt) {
    EnemyWorld world;
    CopterBot* copter = world.Add(CopterBot(100.0f, 100.0f));
    copter->NotifyDamage(nullptr, Monster::kDashBlow);
    EXPECT_FALSE(copter->IsDead());
    copter->NotifyDamage(nullptr, 1);
    EXPECT_TRUE(copter->IsDead());
    EXPECT_EQ(world.Live<HalfDead>().size(), 2u);
}
