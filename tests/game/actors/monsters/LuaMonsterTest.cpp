// The script-driven enemy and boss without a script to ask: every callback
// fails, so each runs its native step. What is native is tested here: the
// score of a killing hit (in the game's 64-bit total), the death pieces,
// an attack that ends when its script fails, and the boss's record for
// the factory, its fill without a hero, combo lock and Kill.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/actors/bosses/LuaBoss.h"
#include "game/actors/monsters/LuaMonster.h"
#include "game/world/GameWideState.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

namespace {

struct ScriptActorWorld : EngineFirst, LevelPools {
    ScriptActorWorld() : EngineFirst(kStartSDL) {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        pools.AddPool<LuaMonster>(4);
        pools.AddPool<LuaBoss>(4);
        pools.AddPool<HalfDead>(8);
        pools.AddPool<Creature>(2);
        Enter(state);
        GameWide().comboState = 0;
        GameWide().comboStatus.target = nullptr;
    }
    ~ScriptActorWorld() {
        GameWideState& game = GameWide();
        game.currentPlayer = nullptr;
        game.activeBoss = nullptr;
        game.lastScriptBoss = nullptr;
        game.comboState = 0;
        game.comboStatus.target = nullptr;
    }
};

}  // namespace

TEST(LuaMonster, AKillingHitScoresInTheWideTotalAndBreaksTheEnemyKillDoesNot) {
    ScriptActorWorld world;
    GameWideState& game = GameWide();
    game.score = INT32_MAX;
    LuaMonster* enemy = world.Add(LuaMonster(40.0f, 80.0f));
    ASSERT_NE(enemy, nullptr);
    enemy->scorePerKill = 10;
    enemy->fxDeadMob = 5;
    enemy->NotifyDamage(nullptr, 2);
    EXPECT_EQ(game.score, INT32_MAX) << "still alive";
    EXPECT_EQ(enemy->health, 1);
    enemy->NotifyDamage(nullptr, 1);
    EXPECT_EQ(game.score, int64_t{INT32_MAX} + 10);
    EXPECT_EQ(enemy->todo, 7);
    const std::vector<HalfDead*> pieces = world.Live<HalfDead>();
    ASSERT_EQ(pieces.size(), 2u);
    for (const HalfDead* piece : pieces) {
        EXPECT_EQ(piece->row, 5);
        EXPECT_FALSE(piece->big);
        EXPECT_FALSE(piece->explode);
    }
    // A hit on the dead enemy counts again.
    enemy->NotifyDamage(nullptr, 0);
    EXPECT_EQ(game.score, int64_t{INT32_MAX} + 20);

    LuaMonster* other = world.Add(LuaMonster(80.0f, 80.0f));
    ASSERT_NE(other, nullptr);
    other->Kill();
    EXPECT_TRUE(other->IsDead());
    EXPECT_EQ(game.score, int64_t{INT32_MAX} + 20);
    game.score = 0;
}

TEST(LuaMonster, TheDashBlowCostsNothingAndAFailingScriptEndsTheAttack) {
    ScriptActorWorld world;
    LuaMonster* enemy = world.Add(LuaMonster(40.0f, 80.0f));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health, 3);
    EXPECT_FALSE(enemy->comboFreeze);
    enemy->NotifyDamage(nullptr, LuaMonster::kDashBlow);
    EXPECT_EQ(enemy->health, 3);
    EXPECT_LT(enemy->blinkDuration, 0.5f);
    enemy->Attacking = true;
    enemy->Attacked = false;
    enemy->Update(0.1f);
    EXPECT_FALSE(enemy->Attacking);
    EXPECT_TRUE(enemy->Attacked);
}

TEST(LuaBoss, IsRecordedForTheFactoryAndFillsNothingWithoutAHero) {
    ScriptActorWorld world;
    LuaBoss* boss = world.Add(LuaBoss(40.0f, 60.0f));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(GameWide().lastScriptBoss, boss);
    EXPECT_EQ(boss->health, 1);
    EXPECT_EQ(boss->behaviorId, -1);
    EXPECT_EQ(boss->masterBehaviorId, 0);
    EXPECT_FALSE(boss->updateInCombo);
    // A creature standing in for the hero is no player: nobody to hold.
    world.Hero({40.0f, 60.0f, 8.0f, 16.0f});
    boss->SetBehaviorId(LuaBoss::kFillHealth);
    for (int i = 0; i < 30; ++i)
        boss->Update(0.5f);
    EXPECT_EQ(boss->health, 1);
    EXPECT_EQ(boss->behaviorId, LuaBoss::kFillHealth);
    EXPECT_EQ(GameWide().activeBoss, nullptr);
}

TEST(LuaBoss, TheComboLockAndTheFinalStage) {
    ScriptActorWorld world;
    LuaBoss* boss = world.Add(LuaBoss(40.0f, 60.0f));
    ASSERT_NE(boss, nullptr);
    GameWideState& game = GameWide();
    boss->canCombo = true;
    game.comboStatus.target = boss;
    game.comboStatus.speedUp = 2.0f;
    game.comboState = 7;
    boss->Update(0.5f);
    EXPECT_FALSE(boss->canCombo);
    EXPECT_FLOAT_EQ(boss->box.y, 61.0f) << "pulled down by the speed-up";
    EXPECT_EQ(boss->behaviorId, LuaBoss::kComboed);
    // A boss that is no target stands still while locked.
    game.comboStatus.target = nullptr;
    boss->SetBehaviorId(LuaBoss::kFillHealth);
    boss->fillTimer = 0.0f;
    boss->Update(0.5f);
    EXPECT_FLOAT_EQ(boss->fillTimer, -0.5f) << "the timers run, nothing else";
    boss->forcedAlive = true;
    boss->SetHealth(0);
    EXPECT_FALSE(boss->IsDead());
    boss->Kill();
    EXPECT_TRUE(boss->IsDead());
    game.comboStatus.speedUp = 0.0f;
}
