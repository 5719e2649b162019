// The lava fish: held at its floor for the start delay, then leaping on
// its timer, posed by its vertical speed, off camera as on it; only a real
// blow hurts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

namespace {

// What a fish did, frame by frame.
struct LavaFishLog {
    Arapaima* fish = nullptr;
    float floorY = 0.0f;
    std::vector<int> leaps;
    std::vector<int> landings;
    int topPoseAt = -1;
    float top = 0.0f;
    float highestHeld = 0.0f;
    float lowestHeld = 0.0f;
    bool down = true;

    void Note(int frame) {
        if (frame < 149) {
            highestHeld = std::min(highestHeld, fish->box.y);
            lowestHeld = std::max(lowestHeld, fish->box.y);
        }
        const bool nowDown = fish->box.y >= floorY;
        if (down && !nowDown)
            leaps.push_back(frame);
        if (!down && nowDown)
            landings.push_back(frame);
        down = nowDown;
        if (leaps.size() == 1 && landings.empty()) {
            top = std::min(top, fish->box.y);
            if (topPoseAt < 0 && fish->sprY == 1)
                topPoseAt = frame;
        }
    }
};

}  // namespace

TEST(Arapaima, HeldAtItsFloorThenLeapsOnItsTimerAndShowsItsTopPose) {
    struct Case {
        int32_t reload;
        int firstLeap;   // the frame of the first leap
        int nextLeap;    // frames from the first landing to the next leap
    };
    // Its timer runs while it is down in the lava, from the start: after
    // the start delay (150 frames) or once the reload has run out. A fish
    // whose timer ran out during the delay still counts as just landed when
    // it first leaps, so its flight counts on its timer too (10 + 5.0 runs
    // out in the air) and it leaps again as it lands.
    const Case cases[] = {{30, 300, 350}, {10, 150, 1}};
    EnemyWorld world;
    world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    std::vector<LavaFishLog> logs;
    for (const Case& c : cases) {
        // Far outside the camera's update zone: it keeps its time there too.
        LavaFishLog log;
        log.fish = world.Add(Arapaima(5000.0f + 100.0f * static_cast<float>(logs.size()), 200.0f, c.reload, 3));
        ASSERT_NE(log.fish, nullptr);
        log.floorY = log.top = log.highestHeld = log.lowestHeld = 200.0f - Arapaima::kFloorRise;
        logs.push_back(log);
    }
    for (int frame = 0; frame < 1000; ++frame) {
        world.Step();
        for (LavaFishLog& log : logs)
            log.Note(frame);
    }
    for (size_t i = 0; i < logs.size(); ++i) {
        const LavaFishLog& log = logs[i];
        SCOPED_TRACE(cases[i].reload);
        EXPECT_TRUE(log.fish->spiky);
        // 15.0 at the floor, though its own timer ran out meanwhile: put
        // back on it every frame before its fall moves it a little.
        EXPECT_EQ(log.highestHeld, log.floorY);
        EXPECT_LE(log.lowestHeld, log.floorY + 3.0f);
        ASSERT_GE(log.leaps.size(), 2u);
        ASSERT_GE(log.landings.size(), 1u);
        EXPECT_NEAR(log.leaps[0], cases[i].firstLeap, 1);
        // A leap at 13 + 3 under a fall of 2.0 a unit: 8.0 up, 64 pixels;
        // the top pose once its speed is down to 5, (16 - 5) / 2.0 up.
        EXPECT_NEAR(log.top, log.floorY - 64.0f, 2.0f);
        EXPECT_NEAR(log.topPoseAt - log.leaps[0], 55, 2);
        EXPECT_NEAR(log.landings[0] - log.leaps[0], 160, 4);
        EXPECT_NEAR(log.leaps[1] - log.landings[0], cases[i].nextLeap, 2);
    }
}

TEST(Arapaima, TheDashBlowPassesAndAnyOtherBlowKillsIt) {
    EnemyWorld world;
    EnemyStandIn* hero = world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    Arapaima* fish = world.Add(Arapaima(100.0f, 200.0f, 10, 0));
    fish->NotifyDamage(hero, Monster::kDashBlow);
    EXPECT_FALSE(fish->IsDead());
    EXPECT_TRUE(hero->blows.empty());
    fish->NotifyDamage(hero, 1);
    EXPECT_TRUE(fish->IsDead());
}
