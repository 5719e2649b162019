// The last boss: the intro and the health fill, the hits he takes (the
// special move due at exactly 10 and 5), and the five-exchange sword duel
// his special move opens, driven by a stand-in hero with a fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "tests/game/actors/bosses/RivalFloor.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {
// Exactly representable, so that the timers count whole frames.
constexpr float kQuarter = 0.25f;
}  // namespace

TEST(Rival, StepsApartFillsHisHealthAndLocksTheCameraOnTheArena) {
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    Rival* boss = world.Add(Rival(kRivalCellX, kRivalCellY));
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 130.0f));
    // Not within 120 yet.
    world.Step(5, kQuarter);
    EXPECT_EQ(boss->behaviorId, Rival::kWaiting);
    hero->box.x = kRivalCellX - 60.0f;
    const float heroX = hero->box.x;
    world.Step(1, kQuarter);
    EXPECT_EQ(boss->behaviorId, Rival::kIntro);
    EXPECT_TRUE(hero->freezee);
    // 20.0 unseen (80 frames), then 1.0 of the cut-in at the hero's place.
    world.Step(79, kQuarter);
    EXPECT_TRUE(boss->notYetShown);
    EXPECT_EQ(boss->sceneStep, 0);
    LogCapture log;
    world.Step(1, kQuarter);
    EXPECT_EQ(boss->sceneStep, 1);
    EXPECT_EQ(boss->box.x, heroX);
    world.Step(4, kQuarter);
    EXPECT_NE(log.Take().find("Activated rival\n"), std::string::npos);
    EXPECT_FALSE(boss->notYetShown);
    EXPECT_EQ(GameWide().activeBoss, boss);
    // 8.0 stepping apart at 4 each; the frame that ends it steps too.
    world.Step(32, kQuarter);
    EXPECT_EQ(boss->behaviorId, Rival::kIntroDone);
    EXPECT_FLOAT_EQ(hero->box.x, heroX - 33.0f);
    EXPECT_FLOAT_EQ(boss->box.x, heroX + 33.0f);
    world.Step(1, kQuarter);
    EXPECT_EQ(boss->behaviorId, Rival::kFilling);
    EXPECT_EQ(boss->masterBehaviorId, Boss::kPhaseAwake);
    // The first point comes at once, and with it the arena's camera.
    world.Step(1, kQuarter);
    EXPECT_EQ(boss->health, 2);
    const Camera& camera = Camera::GetInstance();
    ASSERT_NE(camera.GetFollowRect(), nullptr);
    EXPECT_EQ(camera.GetFollowRect()->x, kRivalCellX - 8.0f);
    EXPECT_EQ(camera.GetFollowRect()->y, kRivalCellY - 40.0f);
    EXPECT_EQ(camera.speed, 4.0f);
    EXPECT_FALSE(GameWide().followBackOnCombo);
    // Then 18 more points, 1.4 apart.
    int frames = 0;
    while (boss->behaviorId == Rival::kFilling && frames < 400) {
        world.Step(1, 0.2f);
        ++frames;
    }
    EXPECT_NEAR(frames, 18 * 7, 2);
    EXPECT_EQ(boss->health, 20);
    EXPECT_EQ(boss->masterBehaviorId, Boss::kPhaseFight);
    EXPECT_EQ(boss->behaviorId, Rival::kDeciding);
    EXPECT_FALSE(boss->immune);
    EXPECT_FALSE(hero->freezee);
}

TEST(Rival, HitsHeTakesAndTheSpecialMoveAtExactlyTenAndFive) {
    struct Case {
        const char* what;
        int32_t health;
        int32_t amount;
        int32_t state;
        int32_t phase;
        bool immune;
        int32_t after;
        bool special;
    };
    const Case cases[] = {
        {"11 to 10", 11, 1, Rival::kDeciding, Boss::kPhaseFight, false, 10, true},
        {"6 to 5", 6, 1, Rival::kDeciding, Boss::kPhaseFight, false, 5, true},
        {"12 to 10", 12, 2, Rival::kDeciding, Boss::kPhaseFight, false, 10, true},
        {"11 to 9", 11, 2, Rival::kDeciding, Boss::kPhaseFight, false, 9, false},
        {"6 to 4", 6, 2, Rival::kDeciding, Boss::kPhaseFight, false, 4, false},
        {"12 to 11", 12, 1, Rival::kDeciding, Boss::kPhaseFight, false, 11, false},
        {"the dash blow", 11, 9999, Rival::kDeciding, Boss::kPhaseFight, false, 11, false},
        {"before the fight", 11, 1, Rival::kFilling, Boss::kPhaseAwake, false, 11, false},
        {"immune", 11, 1, Rival::kDeciding, Boss::kPhaseFight, true, 11, false},
        {"slamming", 11, 1, Rival::kSlam + 1, Boss::kPhaseFight, false, 11, false},
    };
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 60.0f));
    Rival* boss = FightingRival(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boss->health = c.health;
        boss->behaviorId = c.state;
        boss->masterBehaviorId = c.phase;
        boss->immune = c.immune;
        boss->specialPending = false;
        boss->NotifyDamage(hero, c.amount);
        EXPECT_EQ(boss->health, c.after);
        EXPECT_EQ(boss->specialPending, c.special);
    }
    // A surviving hit on the ground knocks him back from the hero.
    boss->behaviorId = Rival::kDeciding;
    boss->hitCount = 0;
    boss->NotifyDamage(hero, 1);
    EXPECT_EQ(boss->behaviorId, Rival::kKnockBack);
    EXPECT_EQ(boss->flip, 1);
    EXPECT_EQ(boss->hitCount, 1);
    // The third in a row is answered by the slam.
    boss->behaviorId = Rival::kDeciding;
    boss->hitCount = 2;
    boss->NotifyDamage(hero, 1);
    EXPECT_EQ(boss->behaviorId, Rival::kSlam);
    EXPECT_EQ(boss->hitCount, 0);
}

TEST(Rival, TheSpecialMoveOpensAFiveExchangeDuel) {
    // What the player does in each exchange.
    enum class Press { Right, Wrong, None };
    const Press exchanges[] = {Press::Right, Press::Wrong, Press::None, Press::Right, Press::Right};
    StormWorld world;
    world.Block(-400.0f, kRivalFloor, 1200.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 60.0f));
    Rival* boss = FightingRival(world);
    boss->specialPending = true;
    boss->timer = 0.0f;
    ASSERT_TRUE(world.StepUntil(600, [&] { return GameWide().comboState == 11; }));
    const ComboStatus& combo = GameWide().comboStatus;
    EXPECT_EQ(combo.target, boss);
    EXPECT_FALSE(boss->specialPending);
    const GenericPoint<float> spot = boss->specialSpot;

    // The hero's combo reaches the duel when he arrives at his point.
    GameWide().comboState = Rival::kDuelOpen;
    LogCapture log;
    std::vector<int32_t> sides;
    std::vector<int> windows;
    for (const Press press : exchanges) {
        ASSERT_TRUE(world.StepUntil(400, [&] { return GameWide().comboState == Rival::kDuelKeys; }));
        sides.push_back(combo.dir);
        const int32_t key = press == Press::Right ? combo.randomKey : (combo.randomKey + 1) % 4;
        static const int kActions[4] = {kActionLeft, kActionRight, kActionUp, kActionDown};
        if (press != Press::None)
            Controls::GetMap().ForceAction(kActions[key], kQuarter / 2.0f);
        int frames = 0;
        while (GameWide().comboState == Rival::kDuelKeys && frames < 100) {
            world.Step(1, kQuarter);
            ++frames;
        }
        windows.push_back(frames);
        ASSERT_EQ(GameWide().comboState, Rival::kDuelStrike);
    }
    ASSERT_TRUE(world.StepUntil(400, [&] { return GameWide().comboState == 0; }));
    const std::string lines = log.Take();
    EXPECT_NE(lines.find("5 / 3\n"), std::string::npos) << lines;
    EXPECT_EQ(combo.comboHits, 5);
    EXPECT_EQ(combo.rivalCounter, 3);
    // Exchanges alternate sides; a press ends the window at once, none
    // lets it run out (2.6, then four steps of 0.5).
    EXPECT_EQ(sides, (std::vector<int32_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(windows[0], 1);
    EXPECT_EQ(windows[1], 1);
    EXPECT_EQ(windows[2], 19);
    // The misses cost the hero; the hits cost the boss nothing.
    EXPECT_EQ(hero->damage, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(boss->health, 20);
    // He goes back to where the special move landed and fights on.
    EXPECT_EQ(boss->behaviorId, Rival::kDuelReturn);
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->behaviorId == Rival::kDeciding; }));
    EXPECT_EQ(boss->box.x, spot.x);
}

TEST(Rival, TheSlamPushesTheHeroAwayTwiceAsFastWithAWallBehind) {
    struct Case {
        const char* what;
        bool wall;
        float push;  // the hero's forced speed while the cut-in shows
        float walk;  // and while he is pushed on
    };
    const Case cases[] = {
        {"in the open", false, -5.5f, -4.0f},
        {"a wall behind", true, -11.0f, -8.0f},
    };
    StormWorld world;
    world.Block(-400.0f, kRivalFloor, 1200.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 30.0f));
    Rival* boss = FightingRival(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wall)
            world.Block(boss->box.x + boss->box.w + 8.0f, kRivalFloor - 32.0f, 16.0f, 32.0f);
        boss->behaviorId = Rival::kSlam;
        boss->sceneStep = 0;
        boss->hitCount = 2;
        world.Step(1, kQuarter);
        EXPECT_EQ(boss->behaviorId, 102);
        EXPECT_EQ(boss->wallBehind, c.wall);
        EXPECT_EQ(boss->hitCount, 0);
        EXPECT_EQ(boss->sceneStep, 1);
        EXPECT_TRUE(hero->freezee);
        EXPECT_TRUE(hero->forceWalking);
        EXPECT_EQ(hero->forceSpeed, c.push);
        // Hits do not reach him while he slams.
        const int32_t health = boss->health;
        boss->NotifyDamage(hero, 1);
        EXPECT_EQ(boss->health, health);
        // After the cut-in (1.0) he pushes on for 4.0, then jumps across.
        world.Step(5, kQuarter);
        EXPECT_EQ(boss->sceneStep, 2);
        EXPECT_EQ(hero->forceSpeed, c.walk);
        world.Step(16, kQuarter);
        EXPECT_GE(boss->behaviorId, Rival::kJumpAcross);
        EXPECT_LE(boss->behaviorId, 100);
        EXPECT_EQ(boss->sceneStep, 0);
        boss->box.x = kRivalCellX;
    }
}
