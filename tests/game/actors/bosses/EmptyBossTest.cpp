// The placeholder boss's fight: waking, entering, the health fill, the
// combo reaction, hits and death; and what every boss answers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/io/ResourceManager.h"
#include "game/actors/blocks/BlockSupport.h"
#include "tests/game/actors/monsters/MonsterWorld.h"
#include "tests/support/DemoPackages.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

// Each case puts a fresh boss at (200, 200) and the hero at that point plus (dx, dy). The limits
// sit between 111 and 112 below, and between 196 and 197 aside or above. The last case shows both
// limits hold together: 100 aside and 111 below still wakes it.
TEST(EmptyBoss, WakesForAHeroNearAndNotFarBelow) {
    struct Case {
        const char* what;
        float dx, dy;  // the hero's position less the boss's
        bool wakes;
    };
    const Case cases[] = {
        {"111 below", 0, 111, true},
        {"112 below", 0, 112, false},
        {"196 aside", 196, 0, true},
        {"197 aside", 197, 0, false},
        {"196 above", 0, -196, true},
        {"197 above", 0, -197, false},
        {"aside and below", 100, 111, true},
    };
    MonsterWorld world;
    // One hero serves every case. Only its x and y are moved before each case's single update.
    Creature* hero = world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
        hero->box.x = 200.0f + c.dx;
        hero->box.y = 200.0f + c.dy;
        boss->Update(0.1f);
        // A boss that stays asleep keeps master behaviour 0, so a stray wake would show here as
        // well as in the behaviour check.
        EXPECT_EQ(boss->masterBehaviorId, c.wakes ? EmptyBoss::kPhaseAwake : 0);
        EXPECT_EQ(boss->behaviorId != EmptyBoss::kWaiting, c.wakes);
        // Killing the boss and rebuilding the object list drops it before the next case adds
        // another.
        boss->Kill();
        world.state->poolManager.RebuildObjectList();
    }
}

// The boss starts at health 1. The hero stands 10 to its right, so the first update wakes it.
TEST(EmptyBoss, FillsItsHealthOnePointEvery1_4) {
    MonsterWorld world;
    EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
    EXPECT_EQ(boss->health, 1);
    world.Hero({210.0f, 200.0f, 8.0f, 16.0f});
    // With no drop speed it stands at once and is the active boss.
    LogCapture log;
    boss->Update(0.5f);
    EXPECT_NE(log.Take().find("Activated empty\n"), std::string::npos);
    EXPECT_EQ(GameWide().activeBoss, boss);
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kFilling);
    EXPECT_EQ(boss->health, 1);
    // Holds the frame number of each update that changed health.
    std::vector<int> stepFrames;
    // The loop stops as soon as the behaviour leaves filling, so frames after the fill are never
    // counted. The cap of 80 ends a fill that never finishes, and the size check then fails.
    for (int frame = 2; frame <= 80 && boss->behaviorId == EmptyBoss::kFilling; ++frame) {
        const int before = boss->health;
        boss->Update(0.5f);
        if (boss->health != before)
            stepFrames.push_back(frame);
    }
    // 19 steps take health from 1 to 20. With steps at frames 2, 5, 8 and so on, the last lands on
    // frame 2 + 3 × 18 = 56.
    ASSERT_EQ(stepFrames.size(), 19u);
    // The first step comes at once, then one every three frames of 0.5.
    for (size_t i = 0; i < stepFrames.size(); ++i)
        EXPECT_EQ(stepFrames[i], 2 + 3 * static_cast<int>(i));
    EXPECT_EQ(boss->health, 20);
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kFighting);
    EXPECT_EQ(boss->masterBehaviorId, EmptyBoss::kPhaseFight);
    // Fighting, it only stands.
    const GenericRect<float> at = boss->box;
    // One more update while fighting checks that neither health nor the box changes.
    boss->Update(0.5f);
    EXPECT_EQ(boss->health, 20);
    EXPECT_EQ(boss->box.x, at.x);
    EXPECT_EQ(boss->box.y, at.y);
}

// The ground block's top is at y 300, below the boss at y 200. A fall speed of 10 makes it drop
// instead of standing at once.
TEST(EmptyBoss, DropsInAndActivatesOnTheGround) {
    MonsterWorld world;
    world.Block(0.0f, 300.0f, 400.0f, 16.0f);
    EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
    boss->fallSpeed = 10.0f;
    world.Hero({210.0f, 280.0f, 8.0f, 16.0f});
    // The 200-frame cap ends a boss that never lands. The following checks then fail instead of
    // the test hanging.
    int frames = 0;
    while (boss->behaviorId != EmptyBoss::kFilling && frames < 200) {
        boss->Update(0.1f);
        ++frames;
    }
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kFilling);
    EXPECT_EQ(GameWide().activeBoss, boss);
    // The fall is clipped once and applied twice (in the entrance, then with
    // every state's move), so the last step may carry the box up to one
    // fall step (1 pixel here) past the ground's top.
    EXPECT_NEAR(boss->box.y + boss->box.h, 300.0f, 1.0f);
}

// No hero is added. The nonzero flash timer shows that an update without a hero does not even
// count timers down.
TEST(EmptyBoss, DoesNothingWithoutAHero) {
    MonsterWorld world;
    EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
    boss->flashTimer = 1.0f;
    boss->Update(0.5f);
    EXPECT_EQ(boss->flashTimer, 1.0f);
    EXPECT_EQ(boss->timer, 0.0f);
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kWaiting);
}

// Each case starts from health 10. The combo state is put back to 0 afterwards, so the next case
// starts outside a combo.
TEST(EmptyBoss, HitsItTakes) {
    struct Case {
        const char* what;
        int32_t amount;
        bool immune;
        int32_t comboState;
        int32_t health;  // after the hit, from 10
        bool flashes;
    };
    const Case cases[] = {
        {"a hit", 3, false, 0, 7, true},
        {"the dash blow", 9999, false, 0, 10, false},
        {"a hit while immune", 3, true, 0, 10, false},
        {"a hit during a combo", 3, false, 5, 7, false},
    };
    MonsterWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
        boss->health = 10;
        boss->immune = c.immune;
        GameWide().comboState = c.comboState;
        // From 10, a hit of 3 leaves 7. The 9999 blow and a hit while immune leave 10. During a
        // combo the health still drops, but there is no flash.
        boss->NotifyDamage(nullptr, c.amount);
        EXPECT_EQ(boss->health, c.health);
        EXPECT_EQ(boss->flashTimer, c.flashes ? 1.0f : 0.0f);
        GameWide().comboState = 0;
        boss->Kill();
        world.state->poolManager.RebuildObjectList();
    }
}

// The boss starts at health 1, so a hit of 1 kills it.
TEST(EmptyBoss, BreaksIntoTwoBurstingHalves) {
    MonsterWorld world;
    EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 100.0f));
    boss->NotifyDamage(nullptr, 1);
    EXPECT_TRUE(boss->IsDead());
    const std::vector<HalfDead*> halves = world.Live<HalfDead>();
    ASSERT_EQ(halves.size(), 2u);
    struct Want {
        float fallX;
        int32_t column;
        int32_t xOffset;
    };
    // Both halves share x 193, a fall of −2 in y, row 8, the big sheet and the burst. They differ
    // in horizontal fall, column and x offset: the first has −0.5, column 1 and offset 0; the
    // second has −3, column 0 and offset −190.
    const Want wants[] = {{-0.5f, 1, 0}, {-3.0f, 0, -190}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const HalfDead& half = *halves[i];
        EXPECT_EQ(half.box.x, 193.0f);
        EXPECT_EQ(half.fallSpeed.x, wants[i].fallX);
        EXPECT_EQ(half.fallSpeed.y, -2.0f);
        EXPECT_EQ(half.row, 8);
        EXPECT_EQ(half.column, wants[i].column);
        EXPECT_EQ(half.xOffset, wants[i].xOffset);
        EXPECT_TRUE(half.big);
        EXPECT_TRUE(half.explode);
    }
}

// Combo state 3 with a nonzero speed-up acts on the target alone. The second boss stays put at y
// 200 and keeps waiting.
TEST(EmptyBoss, TheComboTargetIsPulledAndThenComboed) {
    MonsterWorld world;
    world.Hero({210.0f, 200.0f, 8.0f, 16.0f});
    EmptyBoss* boss = world.Add(EmptyBoss(200.0f, 200.0f));
    EmptyBoss* other = world.Add(EmptyBoss(300.0f, 200.0f));
    boss->canCombo = true;
    // A flash timer of 2 lets the combo's clearing of it show.
    boss->flashTimer = 2.0f;
    GameWideState& game = GameWide();
    game.comboState = 3;
    game.comboStatus.target = boss;
    game.comboStatus.speedUp = -2.0f;
    // The target loses canCombo, moves one pixel up and shows row 13, but its behaviour stays
    // waiting.
    boss->Update(0.5f);
    other->Update(0.5f);
    EXPECT_FALSE(boss->canCombo);
    EXPECT_EQ(boss->box.y, 199.0f);
    EXPECT_EQ(boss->animation.sprY, 13);
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kWaiting);
    EXPECT_EQ(other->box.y, 200.0f);
    EXPECT_EQ(other->behaviorId, EmptyBoss::kWaiting);
    // At combo state 7 with no speed-up, the target becomes comboed: row 12, flash cleared and
    // timer 5.
    game.comboState = 7;
    game.comboStatus.speedUp = 0.0f;
    boss->Update(0.5f);
    EXPECT_EQ(boss->behaviorId, EmptyBoss::kComboed);
    EXPECT_EQ(boss->animation.sprY, 12);
    EXPECT_EQ(boss->flashTimer, 0.0f);
    EXPECT_EQ(boss->timer, 5.0f);
}

// A boss with health at or below 0 counts as dead unless it is held alive. Kill sets health to 0
// even while held, but death shows only once the hold is released.
TEST(Boss, IsDeadUnlessHeldAlive) {
    MonsterWorld world;
    EmptyBoss* boss = world.Add(EmptyBoss(0.0f, 0.0f));
    EXPECT_FALSE(boss->IsDead());
    boss->health = -3;
    EXPECT_TRUE(boss->IsDead());
    boss->forcedAlive = true;
    EXPECT_FALSE(boss->IsDead());
    boss->health = 5;
    boss->Kill();
    EXPECT_EQ(boss->health, 0);
    EXPECT_FALSE(boss->IsDead());
    boss->forcedAlive = false;
    EXPECT_TRUE(boss->IsDead());
}

// Built on the stack rather than in a pool. It answers for its own type and for Boss but not for
// Monster. It counts as comboable only while canCombo is set.
TEST(Boss, AnswersForItsClassEveryBossAndACombo) {
    MonsterWorld world;
    EmptyBoss boss(0.0f, 0.0f);
    EXPECT_TRUE(boss.Is(TypeId<EmptyBoss>()));
    EXPECT_TRUE(boss.Is(TypeId<Boss>()));
    EXPECT_FALSE(boss.Is(TypeId<Monster>()));
    EXPECT_FALSE(boss.Is(kTypeComboable));
    boss.canCombo = true;
    EXPECT_TRUE(boss.Is(kTypeComboable));
    EXPECT_TRUE(boss.canForceUpdate());
}

// Both demo packages must mount first, or the loads below find nothing.
TEST(BossContent, TheDemoPackagesHoldWhatBossesLoad) {
    MonsterWorld world(kStartSDL | kStartScreen);
    ASSERT_TRUE(MountDemoPackage("data.kelp", "kestrun"));
    ASSERT_TRUE(MountDemoPackage("snd.kelp", "sound"));
    const EmptyBoss boss(0.0f, 0.0f);
    EXPECT_TRUE(boss.warning.IsLoaded());
    EXPECT_EQ(boss.warning.name, Boss::kWarningSheet);
    // Its halves are cut from row 8 of the big death sheet.
    EXPECT_GE(blocks::LevelSprite(HalfDead::kBigSheet).GetHeight(), 9 * 32);
    for (const char* sound : {Boss::kHealthSound, Boss::kImmuneSound}) {
        SCOPED_TRACE(sound);
        SDL_RWops* file = ResourceManager::GetInstance().GetFile(sound);
        ASSERT_NE(file, nullptr);
        EXPECT_GT(SDL_RWsize(file), 44);
        // Each file is closed after its size is read, before the next sound is opened.
        SDL_RWclose(file);
    }
}
