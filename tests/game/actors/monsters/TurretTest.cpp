// The turret: its reach, its one shot ahead and its rest, and its hits.
#include <gtest/gtest.h>

#include <vector>

#include "game/world/ActorMakers.h"
#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

TEST(Turret, ChargesWithinNinetySixPixelsCentreToCentre) {
    EnemyWorld world;
    struct Case {
        float gap;  // from the turret's box centre to the hero's, straight across
        bool charges;
    };
    const Case cases[] = {{96.0f, true}, {96.01f, false}, {20.0f, true}, {-96.0f, true}, {-96.01f, false}};
    for (const Case& c : cases) {
        Turret turret(100.0f, 100.0f, 0, 5);
        const GenericPoint<float> centre{turret.box.x + turret.box.w / 2.0f, turret.box.y + turret.box.h / 2.0f};
        EnemyStandIn hero({centre.x + c.gap - 4.0f, centre.y - 8.0f, 8.0f, 16.0f});
        SetCurrentPlayer(&hero);
        float sx = 1.0f;
        float sy = 1.0f;
        turret.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        EXPECT_EQ(turret.todo == Turret::kCharging, c.charges) << "gap " << c.gap;
        EXPECT_EQ(sy, 0.0f);
    }
    SetCurrentPlayer(nullptr);
}

TEST(Turret, FiresOneHeavyBulletAheadThenRestsTwelve) {
    EnemyWorld world;
    struct Shot {
        int32_t x;
        GenericPoint<float> velocity;
    };
    std::vector<Shot> shots;
    GetActorMakers().heavyBullet = [&](int32_t x, int32_t, GenericPoint<float> velocity, GameObject*) -> GameObject* {
        shots.push_back({x, velocity});
        return nullptr;
    };
    struct Case {
        int32_t dir;
        float heroX;
        float speed;
    };
    // The hero stands close behind the turret: it never turns, and the rest
    // holds however close he is.
    const Case cases[] = {{0, 60.0f, 10.0f}, {1, 160.0f, -10.0f}};
    world.Block(0.0f, 104.0f, 400.0f, 16.0f);
    for (const Case& c : cases) {
        shots.clear();
        Turret* turret = world.Add(Turret(100.0f, 100.0f, c.dir, 5 + c.dir));
        EnemyStandIn* hero = world.Hero({c.heroX, 88.0f, 8.0f, 16.0f});
        // The charge (9 frames of 0.7) and the firing row (7 of 0.6) end in
        // one bullet and the watch again.
        const int fired = [&] {
            for (int frame = 1; frame <= 200; ++frame) {
                world.Step();
                if (turret->todo == Turret::kWatching && !shots.empty())
                    return frame;
            }
            return -1;
        }();
        ASSERT_GT(fired, 0);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].velocity.x, c.speed);
        EXPECT_EQ(shots[0].velocity.y, 0.0f);
        const float muzzle = c.dir == 1 ? 6.0f : 12.0f - turret->box.w;
        EXPECT_NEAR(static_cast<float>(shots[0].x), turret->box.x - muzzle, 1.0f);
        EXPECT_EQ(turret->dir, c.dir);
        // It ignores the hero for the rest of 12.0.
        world.Step(118);
        EXPECT_EQ(turret->todo, Turret::kWatching);
        world.Step(3);
        EXPECT_EQ(turret->todo, Turret::kCharging);
        turret->Kill();
        hero->Kill();
    }
    GetActorMakers().heavyBullet = nullptr;
}

TEST(Turret, TheDashBlowNeitherHurtsNorFlashesAndTheSixthPointKills) {
    EnemyWorld world;
    Turret* turret = world.Add(Turret(100.0f, 100.0f, 0, 5));
    turret->blinkDuration = -1.0f;
    turret->NotifyDamage(nullptr, Monster::kDashBlow);
    EXPECT_EQ(turret->health, 6);
    EXPECT_LT(turret->blinkDuration, 0.0f);
    for (int hit = 1; hit <= 5; ++hit)
        turret->NotifyDamage(nullptr, 1);
    EXPECT_EQ(turret->health, 1);
    EXPECT_GE(turret->blinkDuration, 0.0f);
    EXPECT_TRUE(world.Live<HalfDead>().empty());
    turret->NotifyDamage(nullptr, 1);
    EXPECT_TRUE(turret->IsDead());
    EXPECT_EQ(world.Live<HalfDead>().size(), 2u);
    EXPECT_FALSE(turret->spiky);
    EXPECT_TRUE(turret->solid);
}
