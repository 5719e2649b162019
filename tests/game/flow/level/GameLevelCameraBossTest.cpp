// The level camera among its blocks, the wait that unfreezes the hero, and
// the end of a boss fight: the script's word, the fanfare and the waits.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "game/world/GameWideState.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/game/flow/level/LevelFixture.h"

using namespace tarn::test;

namespace {
using LevelCamera = LevelTest;
using BossFightEnd = LevelTest;

class Target : public GameObject {
public:
    explicit Target(GenericRect<float> r) { box = r; }
};

// Made without a position, a boss is dead: no health.
using DeadBoss = TestBoss;

// Pops a level that is still on the stack.
void PopCameraBossLevel(GameLevel* level) {
    level->finished = true;
}
}  // namespace

// A target whose rectangle stands in a camera block leaves it the same
// step: diagonally two pixels at a time, or at once on the kick when both
// of its values are set.
TEST_F(LevelCamera, ARectangleInABlockIsPushedOutOrKicked) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    struct Case {
        GenericPoint<float> kick;
        GenericPoint<float> settled;
        GenericPoint<int> kickAfter;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {80.0f, 80.0f}, {0, 0}},
        {{100.5f, 20.9f}, {100.0f, 20.0f}, {0, 0}},
        // One value alone is no kick: it stays for later.
        {{100.0f, 0.0f}, {80.0f, 80.0f}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kick.x);
        Target target({66.0f, 66.0f, 16.0f, 16.0f});
        level->liveCameraBlocks = {{64.0f, 64.0f}};
        level->cameraRect = {0.0f, 0.0f, 16.0f, 16.0f};
        level->SetCameraTarget(&target, false, false, c.kick);
        EXPECT_EQ(level->cameraRect.x, 66.0f);
        level->StepCamera(0.1f);
        EXPECT_EQ(level->cameraRect.x, c.settled.x);
        EXPECT_EQ(level->cameraRect.y, c.settled.y);
        EXPECT_EQ(level->cameraKick, c.kickAfter);
        level->SetCameraTarget(nullptr, false, false, {0.0f, 0.0f});
    }
    // A move that would enter a block is dropped on that axis only.
    Target target({40.0f, 20.0f, 16.0f, 16.0f});
    level->liveCameraBlocks = {{64.0f, 16.0f}};
    level->cameraRect = {40.0f, 20.0f, 16.0f, 16.0f};
    level->SetCameraTarget(&target, false, false, {0.0f, 0.0f});
    target.box.x = 60.0f;
    target.box.y = 30.0f;
    level->StepCamera(0.1f);
    EXPECT_EQ(level->cameraRect.x, 40.0f);
    EXPECT_EQ(level->cameraRect.y, 30.0f);
    level->SetCameraTarget(nullptr, false, false, {0.0f, 0.0f});
    PopCameraBossLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}

// With the wait set the hero stays frozen until the view's centre comes
// within speed × dt × 0.125 of the rectangle's centre.
TEST_F(LevelCamera, TheWaitUnfreezesTheHeroWhenTheViewArrives) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    GenericPlayer* hero = Hero();
    ASSERT_NE(hero, nullptr);
    Camera& camera = Camera::GetInstance();
    camera.limitsLocked = false;
    camera.view.x += 100.0f;
    camera.speed = 64.0f;
    hero->SetFreezee(true);
    level->SetCameraTarget(hero, true, true, {0.0f, 0.0f});
    int steps = 0;
    while (hero->freezee && steps < 100) {
        level->StepCamera(0.1f);
        ++steps;
        const float dx = camera.view.x + camera.view.w / 2.0f - (level->cameraRect.x + level->cameraRect.w / 2.0f);
        const float dy = camera.view.y + camera.view.h / 2.0f - (level->cameraRect.y + level->cameraRect.h / 2.0f);
        EXPECT_EQ(hero->freezee, std::sqrt(dx * dx + dy * dy) > 0.8f) << steps;
    }
    EXPECT_FALSE(hero->freezee);
    EXPECT_GT(steps, 10);  // 100 pixels at 6.4 a step
    EXPECT_FALSE(level->cameraWait);
    EXPECT_FALSE(camera.smoothing);
    PopCameraBossLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}

// A dead main boss asks "onBossDeath" every step until it answers true (or
// is no function); a script that switches the checks off holds the level
// for good.
TEST_F(BossFightEnd, TheScriptsWordOnTheBossDeath) {
    struct Case {
        const char* script;
        bool ends;
        double calls;
    };
    const Case cases[] = {
        {"calls = 0\nfunction onBossDeath() calls = calls + 1 return true end\n", true, 1.0},
        {"calls = 0\nfunction onBossDeath() calls = calls + 1 return false end\n", false, 3.0},
        {"calls = 0\nfunction onBossDeath() calls = calls + 1 end\n", false, 3.0},
        {"calls = 0\nfunction onBossDeath() calls = calls + 1 error('no') end\n", false, 3.0},
        {"calls = 0\n", true, 0.0},
        {"calls = 0\nfunction onBossDeath() calls = calls + 1 bossChecksOff() return true end\n", false, 1.0},
    };
    // What g_level.setBossChecks(false) does, for a script without the
    // game's script API.
    lua_register(SharedLuaState(), "bossChecksOff", [](lua_State*) {
        GameWide().bossChecks = false;
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        WriteLevel(c.script);
        GameLevel* level = OpenLevel();
        DeadBoss boss;
        GameWide().mainBoss = &boss;
        for (int i = 0; i < 3; ++i)
            level->UpdateBossFight(0.1f);
        EXPECT_EQ(ScriptNumber("calls"), c.calls);
        EXPECT_EQ(GameWide().mainBoss == nullptr, c.ends);
        // Held or not, nothing completes the level while the boss is set.
        for (int i = 0; i < 400; ++i)
            level->UpdateBossFight(1.0f);
        EXPECT_EQ(level->completing, c.ends);
        GameWide().mainBoss = nullptr;
        PopCameraBossLevel(level);
        ASSERT_TRUE(StepUntilClosed(level));
    }
}

// After the fanfare the wait is the dead timer; a boss that died before its
// music played gives the plain wait of 10. An action button ends the wait
// once it has run out; without one the wipe starts a dead timer later.
TEST_F(BossFightEnd, FanfareWaitAgainstThePlainWait) {
    WriteLevel("function onBossDeath() return true end\n");
    struct Case {
        bool bossMusic;
        bool press;
        float expectedWait;
        float completesAfter;
    };
    const Case cases[] = {
        {true, false, 5.0f, 10.0f},
        {true, true, 5.0f, 5.0f},
        {false, false, 10.0f, 15.0f},
        {false, true, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bossMusic << c.press);
        GameLevel* level = OpenLevel();
        GameWide().deadTimer = 5.0f;
        if (c.bossMusic) {
            ASSERT_TRUE(level->bossBgm->Play(true));
        }
        DeadBoss boss;
        GameWide().mainBoss = &boss;
        level->UpdateBossFight(0.0f);
        EXPECT_EQ(GameWide().mainBoss, nullptr);
        EXPECT_EQ(level->deathTimer, c.expectedWait);
        EXPECT_TRUE(level->bgmFaded);
        EXPECT_FALSE(level->bossBgm->IsPlaying());
        float elapsed = 0.0f;
        while (!level->completing && elapsed < 40.0f) {
            if (c.press)
                Controls::GetMap().ForceAction(kActionX, 0.5f);
            level->UpdateBossFight(0.5f);
            elapsed += 0.5f;
        }
        EXPECT_TRUE(level->completing);
        EXPECT_EQ(elapsed, c.completesAfter);
        EXPECT_EQ(level->wipe, 160.0f);
        Controls::GetMap().ClearForced();
        PopCameraBossLevel(level);
        ASSERT_TRUE(StepUntilClosed(level));
    }
}

// The boss waking fades the level music out over 12.7 time units; its
// fight starts the boss music; the timer runs while a main boss is set.
TEST_F(BossFightEnd, MusicFadesWhenTheBossWakes) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    ASSERT_TRUE(level->bgm->Play(true));
    DeadBoss boss;
    boss.health = 20;
    boss.masterBehaviorId = 1;
    GameWide().mainBoss = &boss;
    GameWide().levelTimer = 0.0f;
    int steps = 0;
    while (!level->bgmFaded && steps < 200) {
        level->UpdateBossFight(0.1f);
        ++steps;
    }
    EXPECT_EQ(steps, 128);
    EXPECT_FALSE(level->bgm->IsPlaying());
    EXPECT_NEAR(GameWide().levelTimer, 12.8f, 1e-3f);
    boss.masterBehaviorId = 3;
    level->UpdateBossFight(0.1f);
    EXPECT_TRUE(level->bossBgm->IsPlaying());
    EXPECT_FALSE(level->bgmFaded);
    GameWide().mainBoss = nullptr;
    PopCameraBossLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}
