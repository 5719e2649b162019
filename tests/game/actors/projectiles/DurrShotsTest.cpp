// The storm boss's shots: the bullet's grace in walls and its hits, the
// wave's run along the floor, the decoys' delays, and all of them ending
// with the boss that made them.
#include <gtest/gtest.h>

#include "tests/game/actors/bosses/BossArena.h"

using namespace tarn::test;

namespace {
// Exactly representable, so the timers count down without rounding.
constexpr float kStep = 0.5f;
}  // namespace

TEST(DurrBullet, PassesWallsForItsGraceThenBurstsAndHurtsOnEveryFrame) {
    StormWorld world;
    ThunderDurr* boss = world.Add(ThunderDurr(500.0f, 500.0f));
    // Launched inside a wall, flying right through it.
    world.Block(0.0f, 0.0f, 300.0f, 200.0f);
    DurrBullet* bullet = world.Add(DurrBullet(100, 100, 0.0f, boss));
    // 3.0 of grace: six frames of 0.5, and the seventh touches the wall.
    world.Step(6, kStep);
    EXPECT_FALSE(bullet->IsDead());
    world.Step(1, kStep);
    EXPECT_TRUE(bullet->IsDead());

    // In the open it hurts the hero on every frame they overlap.
    StormStandIn* hero = world.StandIn({400.0f, 290.0f, 100.0f, 20.0f});
    bullet = world.Add(DurrBullet(400, 300, 0.0f, boss));
    world.Step(3, 0.1f);
    EXPECT_EQ(hero->damage, (std::vector<int32_t>{4, 4, 4}));
    // Downwards at 90 degrees.
    DurrBullet* down = world.Add(DurrBullet(600, 300, 90.0f, boss));
    world.Step(1, kStep);
    EXPECT_NEAR(down->box.x, 600.0f, 0.001f);
    EXPECT_NEAR(down->box.y, 305.0f, 0.001f);

    // Without their boss, shots end.
    boss->health = 0;
    world.Step(1, kStep);
    EXPECT_TRUE(bullet->IsDead());
    EXPECT_TRUE(down->IsDead());
}

TEST(DurrWave, RunsAlongTheFloorThroughWallsAndEndsAtALedge) {
    struct Case {
        const char* what;
        bool wall;
        float ledge;  // where the floor ends
        int frames;   // of 0.5 after rising
        bool alive;
    };
    const Case cases[] = {
        {"on open floor", false, 400.0f, 20, true},
        {"through a wall", true, 400.0f, 20, true},
        {"off a ledge", false, 150.0f, 20, false},
    };
    StormWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Clear();
        ThunderDurr* boss = world.Add(ThunderDurr(500.0f, 500.0f));
        world.Block(0.0f, 200.0f, c.ledge, 16.0f);
        if (c.wall)
            world.Block(130.0f, 160.0f, 16.0f, 40.0f);
        DurrWave* wave = world.Add(DurrWave(100, 200, 0, boss));
        EXPECT_EQ(wave->box.y + wave->box.h, 204.0f);
        // Rising: four frames of 1.0, in place.
        world.Step(8, kStep);
        EXPECT_EQ(wave->animation.sprY, DurrWave::kRunning);
        EXPECT_EQ(wave->box.x, 95.0f);
        world.Step(c.frames, kStep);
        EXPECT_EQ(!wave->IsDead(), c.alive);
        if (c.alive)
            EXPECT_EQ(wave->box.x, 95.0f + 3.0f * static_cast<float>(c.frames));
        else
            EXPECT_LT(wave->box.x + wave->box.w / 2.0f + 8.0f, c.ledge + 4.0f);
    }
}

TEST(DurrDummy, ShowsUpAfterItsSpotsDelayAndVanishesWhenStruck) {
    struct Case {
        int32_t spot;
        int frames;  // of 0.5 while absent
        int32_t row;
    };
    const Case cases[] = {{0, 4, 0}, {1, 0, 0}, {2, 8, 1}};
    StormWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        world.Clear();
        ThunderDurr* boss = world.Add(ThunderDurr(500.0f, 500.0f));
        DurrDummy* decoy = world.Add(DurrDummy(100, 100, c.spot, boss));
        EXPECT_EQ(decoy->animation.sprY, c.row);
        int absent = 0;
        while (decoy->appearDelay > 0.0f && absent < 20) {
            world.Step(1, kStep);
            ++absent;
        }
        EXPECT_EQ(absent, c.frames);
        // Arrives (9 frames of 0.8, two steps of 0.5 each), waits, and goes
        // when struck (8 frames of 0.3, one step each).
        world.Step(18, kStep);
        EXPECT_EQ(decoy->animation.sprY, c.row + 2);
        decoy->NotifyDamage(nullptr, 1);
        world.Step(1, kStep);
        EXPECT_EQ(decoy->animation.sprY, c.row + 4);
        EXPECT_FALSE(decoy->IsDead());
        world.Step(7, kStep);
        EXPECT_FALSE(decoy->IsDead());
        world.Step(1, kStep);
        EXPECT_TRUE(decoy->IsDead());
    }
}
