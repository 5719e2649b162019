// The wall eye can be hurt only while it is open.
#include <gtest/gtest.h>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

TEST(NastyEye, IsHurtOnlyWhileOpen) {
    EnemyWorld world;
    struct Case {
        int32_t row;
        int32_t column;
        int32_t hit;
        bool hurt;
    };
    const Case cases[] = {
        {0, 0, 1, false},  // closed
        {1, 1, 1, false},  // still opening
        {1, 2, 1, true},   // open
        {2, 5, 1, true},   // shooting
        {3, 1, 1, true},   // not yet closed
        {3, 2, 1, false},  // closed again
        {2, 0, Monster::kDashBlow, false},
    };
    for (const Case& c : cases) {
        NastyEye eye(100.0f, 100.0f);
        eye.sprY = c.row;
        eye.sprX = c.column;
        eye.Attacking = true;
        eye.NotifyDamage(nullptr, c.hit);
        EXPECT_EQ(eye.IsDead(), c.hurt) << "row " << c.row << " column " << c.column;
        // A strike on the open eye ends any attack; the closed one ignores it.
        EXPECT_EQ(eye.Attacking, !eye.IsOpen()) << "row " << c.row << " column " << c.column;
    }
}

TEST(NastyEye, OpensForANearHeroAndShootsAtHimOnce) {
    EnemyWorld world;
    NastyEye* eye = world.Add(NastyEye(100.0f, 100.0f));
    eye->checkDelay = 0.0f;
    world.Hero({150.0f, 60.0f, 8.0f, 16.0f});
    world.Step();
    EXPECT_EQ(eye->todo, NastyEye::kOpen);
    EXPECT_FALSE(eye->spiky);
    // Opening (4 frames of 1.0, then held) and 5.0 later the shooting row.
    world.Step(60);
    EXPECT_EQ(eye->sprY, NastyEye::kShootingRow);
    EXPECT_TRUE(eye->spiky);
    EXPECT_TRUE(world.Live<Shuriken>().empty());
    // The pellet leaves at the row's fifth frame.
    world.Step(35);
    const std::vector<Shuriken*> pellets = world.Live<Shuriken>();
    ASSERT_EQ(pellets.size(), 1u);
    // Aimed up and to the right, at 8 above the hero's centre.
    EXPECT_GT(pellets[0]->launchSpeed.x, 0.0f);
    EXPECT_LT(pellets[0]->launchSpeed.y, 0.0f);
}
