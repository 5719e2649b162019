// The fire boss's shots: a fan ball's wait, charge and flight at the hero,
// walls that stop it only after its flight time, one flight sound per
// cooldown, whirls that burn four loops and hurt only then, and every shot
// ending with its launcher.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "tests/game/actors/bosses/BossWorld.h"

using namespace tarn::test;

namespace {

struct ShotArena : BossWorld {
    ShotArena() {
        // The demo's pictures, mounted as the game mounts them.
        std::filesystem::copy_file(ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
        ResourceManager::GetInstance().Load("data.kelp", "kestrun");
        bird = Add(FlamingFlamingo(420.0f, 64.0f));
        bird->health = Boss::kFullHealth;
        FlamingoBall::soundCooldown = 0.0f;
    }
    // Runs the shots alone for the frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            for (GameObject* shot : Shots())
                shot->Update(kDt);
            state->poolManager.RebuildObjectList();
        }
    }
    FlamingFlamingo* bird = nullptr;
};

}  // namespace

TEST(FlamingoShots, AFanBallShowsChargesThenFliesAtTheHero) {
    ShotArena arena;
    StandInHero* hero = arena.HeroAt(100.0f);
    auto* ball = arena.Add(FlamingoBall(300, 40, 4, arena.bird, true));
    EXPECT_FLOAT_EQ(ball->delay, 4.0f);
    EXPECT_FLOAT_EQ(ball->chargeTime, 32.0f);
    EXPECT_FLOAT_EQ(ball->flightTime, 37.0f);
    EXPECT_EQ(ball->box.x, 296.0f);
    EXPECT_EQ(ball->box.y, 44.0f);
    EXPECT_EQ(ball->box.w, 8.0f);
    // Hidden and still for its delay.
    arena.Frames(39);
    EXPECT_GT(ball->delay, 0.0f);
    arena.Frames(2);
    EXPECT_LE(ball->delay, 0.0f);
    EXPECT_EQ(ball->box.x, 296.0f);
    EXPECT_FALSE(ball->launchSoundDone);
    arena.Frames(1);
    EXPECT_TRUE(ball->launchSoundDone);
    EXPECT_EQ(ball->sprite.name, FlamingoBall::kChargeSheet);
    // It charges, then takes its flight sheet and flies at the hero at 12.
    int frames = 0;
    while (ball->velocity.x == 0.0f && ball->velocity.y == 0.0f && frames < 600) {
        arena.Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 320);
    EXPECT_EQ(ball->sprite.name, FlamingoBall::kFlightSheet);
    const float toHeroX = hero->box.x + 4.0f - (ball->box.x + 4.0f);
    const float toHeroY = hero->box.y + 8.0f - (ball->box.y + 4.0f);
    EXPECT_NEAR(std::atan2(ball->velocity.y, ball->velocity.x), std::atan2(toHeroY, toHeroX), 0.05f);
    EXPECT_NEAR(std::hypot(ball->velocity.x, ball->velocity.y), 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(FlamingoBall::soundCooldown, 2.0f - 0.0f);
    // It reaches the hero and hurts him for 4 in the launcher's name.
    arena.Frames(200);
    ASSERT_FALSE(hero->hits.empty());
    EXPECT_EQ(hero->hits[0], (std::pair<GameObject*, int32_t>{arena.bird, FlamingoBall::kDamage}));
}

TEST(FlamingoShots, WallsStopABallOnlyAfterItsFlightTime) {
    ShotArena arena;
    arena.HeroAt(100.0f);
    // Made inside the floor: it stays until its flight time is out.
    auto* ball = arena.Add(FlamingoBall(200, 92, 0, arena.bird, false));
    int frames = 0;
    while (!ball->IsDead() && frames < 600) {
        arena.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(ball->IsDead());
    EXPECT_NEAR(frames, 170, 1);
}

TEST(FlamingoShots, OneFlightSoundPerCooldownHoweverManyBallsStart) {
    ShotArena arena;
    arena.HeroAt(100.0f);
    auto* first = arena.Add(FlamingoBall(200, 20, 0, arena.bird, false));
    auto* second = arena.Add(FlamingoBall(240, 20, 0, arena.bird, false));
    int frames = 0;
    while (first->velocity.y == 0.0f && frames < 400) {
        arena.Frames(1);
        ++frames;
    }
    // Both started falling on this frame: the first set the cooldown to 2.0
    // and played, the second ran it down by its step and left it.
    ASSERT_NE(second->velocity.y, 0.0f);
    EXPECT_TRUE(first->flightSoundDone);
    EXPECT_TRUE(second->flightSoundDone);
    EXPECT_NEAR(FlamingoBall::soundCooldown, 2.0f - ShotArena::kDt, 1e-4f);
}

TEST(FlamingoShots, AWhirlBurnsFourLoopsHurtingOnlyThenAndSinks) {
    ShotArena arena;
    StandInHero* hero = arena.HeroAt(200.0f);
    auto* whirl = arena.Add(FlamingoHuricane(200.0f, 64.0f, arena.bird, true));
    EXPECT_EQ(whirl->hasPerspective(), 9999);
    int rows[3] = {0, 0, 0};
    size_t hitsBefore[3] = {0, 0, 0};
    int frames = 0;
    while (!whirl->IsDead() && frames < 1000) {
        const int row = whirl->animation.sprY;
        const size_t before = hero->hits.size();
        arena.Frames(1);
        ++rows[row];
        if (hero->hits.size() != before)
            ++hitsBefore[row];
        ++frames;
    }
    ASSERT_TRUE(whirl->IsDead());
    EXPECT_EQ(hitsBefore[0], 0u);
    EXPECT_EQ(hitsBefore[2], 0u);
    EXPECT_GT(hitsBefore[1], 0u);
    // Four passes of four frames of 0.8 at least.
    EXPECT_GE(rows[1], 4 * 4 * 8);
    EXPECT_EQ(hero->hits[0].second, FlamingoHuricane::kDamage);
}

TEST(FlamingoShots, AllShotsEndTheFrameAfterTheirLauncherDies) {
    ShotArena arena;
    arena.HeroAt(100.0f);
    auto* ring = arena.Add(FlamingoBall(300, 20, -60, arena.bird, true));
    auto* fan = arena.Add(FlamingoBall(300, 20, 2, arena.bird, true));
    auto* whirl = arena.Add(FlamingoHuricane(200.0f, 64.0f, arena.bird, false));
    arena.Frames(5);
    EXPECT_FALSE(ring->IsDead());
    EXPECT_FALSE(fan->IsDead());
    EXPECT_FALSE(whirl->IsDead());
    arena.bird->Kill();
    arena.Frames(1);
    EXPECT_TRUE(ring->IsDead());
    EXPECT_TRUE(fan->IsDead());
    EXPECT_TRUE(whirl->IsDead());
}
