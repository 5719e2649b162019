// The wall turret sweeps its barrel back and forth and fires at each stop.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

TEST(RotateTurret, SweepsWithoutRepeatingTheEndsAndFiresAtEachStop) {
    EnemyWorld world;
    RotateTurret turret(0.0f, 0.0f, 0);
    std::vector<int32_t> aims;
    for (int stop = 0; stop < 10; ++stop) {
        float sx = 0.0f;
        float sy = 0.0f;
        turret.AttackDelay = 0.0f;
        turret.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        ASSERT_EQ(turret.todo, RotateTurret::kAimHeld);
        EXPECT_EQ(turret.AttackDelay, RotateTurret::kAimTime);
        aims.push_back(turret.sprX);
        turret.AttackDelay = 0.0f;
        turret.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        ASSERT_EQ(turret.todo, RotateTurret::kTurn);
        EXPECT_EQ(turret.AttackDelay, RotateTurret::kReloadTime);
    }
    EXPECT_EQ(aims, (std::vector<int32_t>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
    // On the ceiling the pellets fan out through the lower half.
    const GenericPoint<float> speeds[] = {{-14.0f, 0.0f}, {-7.0f, 7.0f}, {0.0f, 14.0f}, {7.0f, 7.0f}, {14.0f, 0.0f}};
    const std::vector<Shuriken*> pellets = world.Live<Shuriken>();
    ASSERT_EQ(pellets.size(), aims.size());
    for (size_t i = 0; i < aims.size(); ++i) {
        EXPECT_EQ(pellets[i]->launchSpeed.x, speeds[aims[i]].x) << "stop " << i;
        EXPECT_EQ(pellets[i]->launchSpeed.y, speeds[aims[i]].y) << "stop " << i;
    }
    // From the box centre (8, 3.5) moved by (-2, -11).
    EXPECT_EQ(pellets[0]->origin.x, 6.0f);
    EXPECT_EQ(pellets[0]->origin.y, -7.5f);
}

TEST(RotateTurret, ShootsFromItsMountingSide) {
    struct Case {
        int32_t orientation;
        int32_t aim;
        GenericPoint<float> from;
        GenericPoint<float> speed;
    };
    // Centre (0, 0); an orientation the turret does not know shoots as one
    // on the ceiling rather than reading past its table.
    const Case cases[] = {
        {1, 2, {0.0f, -9.0f}, {-14.0f, 0.0f}},
        {2, 1, {-2.0f, -8.0f}, {7.0f, -7.0f}},
        {3, 4, {-5.0f, -9.0f}, {0.0f, -14.0f}},
        {9, 2, {-2.0f, -11.0f}, {0.0f, 14.0f}},
        {-1, 0, {-2.0f, -11.0f}, {-14.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const RotateTurret::Shot shot = RotateTurret::ShotFor(c.orientation, c.aim, {0.0f, 0.0f});
        EXPECT_EQ(shot.from.x, c.from.x) << c.orientation;
        EXPECT_EQ(shot.from.y, c.from.y) << c.orientation;
        EXPECT_EQ(shot.speed.x, c.speed.x) << c.orientation;
        EXPECT_EQ(shot.speed.y, c.speed.y) << c.orientation;
    }
}
