// The wolf boss: waking only for a hero below and to its right, the drop
// and health fill, its attack order with the storm every few choices, the
// pounce, the storm's volleys, immunity while spinning, the dizzy spell and
// its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "tests/game/actors/bosses/WolfBearArenas.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// One tenth of a time unit per frame; this value is not exact in binary, so the timer checks below
// use EXPECT_FLOAT_EQ or allow one step of slack.
constexpr float kDt = 0.1f;
constexpr float kBossX = 34.0f;
constexpr float kBossY = 16.0f;
// The top of the wolf's box once its bottom rests on the floor, so the wolf stands 21 high: with
// the floor at 100 it lands at y 79.
constexpr float kLanded = BossArena::kFloorY - 21.0f;

// Steps the level until the wolf fights; the hero stands below right.
Wolfang* FightingWolf(BossArena& arena, Creature** heroOut = nullptr) {
    // The hero's feet are on the floor (y 84) at x 100, below and to the right of the wolf at (34,
    // 16), which is the only side it wakes for.
    Creature* hero = arena.Hero({100.0f, BossArena::kFloorY - 16.0f, 8.0f, 16.0f});
    Wolfang* wolf = arena.Add(Wolfang(kBossX, kBossY));
    // The 2000-frame cap keeps a wolf that never reaches the fight from hanging the test; the
    // callers then assert on behaviorId themselves.
    for (int i = 0; i < 2000 && wolf->behaviorId != Wolfang::kFighting; ++i)
        arena.Step(1, kDt);
    if (heroOut)
        *heroOut = hero;
    return wolf;
}

// The attack states a run went through, split into one list per attack.
std::vector<std::vector<int32_t>> Attacks(const std::vector<int32_t>& states) {
    std::vector<std::vector<int32_t>> attacks;
    // Starting as idle lets the first state open a list even when the run does not begin with
    // kIdle. For example, 1,2,3,kIdle,24,25 gives {1,2,3} and {24,25}.
    bool idle = true;
    for (int32_t s : states) {
        if (s == Wolfang::kIdle) {
            idle = true;
            continue;
        }
        if (idle)
            attacks.emplace_back();
        idle = false;
        // back() always exists here, because the first non-idle state after an idle one has just
        // added a list.
        attacks.back().push_back(s);
    }
    return attacks;
}

}  // namespace

TEST(Wolfang, WakesOnlyForAHeroBelowAndToTheRight) {
    struct Case {
        const char* what;
        float dx, dy;  // the hero's position less the wolf's
        bool wakes;
    };
    // The pairs bracket the edges. The reach below ends between 111 and 112, and the distance ends
    // between 195.9 and 196.9. A dx or dy of zero does not wake it, so both must be above zero.
    const Case table[] = {
        {"below right", 60, 60, true},
        {"just below right", 1, 1, true},
        {"111 below, right", 20, 111, true},
        {"112 below, right", 20, 112, false},
        {"below left", -60, 60, false},
        {"straight below", 0, 60, false},
        {"above right", 60, -60, false},
        {"level, right", 60, 0, false},
        {"196 away below right", 192.0f, 39.0f, true},  // hypot 195.9
        {"197 away below right", 193.0f, 39.0f, false},  // hypot 196.9
    };
    // One arena serves every case. Each wolf is killed and the list rebuilt so that the next Add
    // finds a free place in the two-place pool.
    BossArena arena;
    Creature* hero = arena.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Wolfang* wolf = arena.Add(Wolfang(200.0f, 200.0f));
        hero->box.x = 200.0f + c.dx;
        hero->box.y = 200.0f + c.dy;
        // Only the wolf's own Update runs, once, so the wake check alone decides the result.
        wolf->Update(kDt);
        EXPECT_EQ(wolf->behaviorId != Wolfang::kWaiting, c.wakes);
        // A wolf that stays asleep keeps masterBehaviorId at 0.
        EXPECT_EQ(wolf->masterBehaviorId, c.wakes ? Wolfang::kPhaseAwake : 0);
        wolf->Kill();
        arena.state->poolManager.RebuildObjectList();
    }
}

TEST(Wolfang, DropsLocksTheCameraAndFillsItsHealth) {
    BossArena arena;
    arena.Hero({100.0f, BossArena::kFloorY - 16.0f, 8.0f, 16.0f});
    Wolfang* wolf = arena.Add(Wolfang(kBossX, kBossY));
    // A single step is enough to leave kWaiting for the drop.
    arena.Step(1, kDt);
    EXPECT_EQ(wolf->behaviorId, Wolfang::kDropping);
    const Camera& camera = Camera::GetInstance();
    EXPECT_EQ(camera.speed, 4.0f);
    EXPECT_EQ(camera.GetFollowRect(), &camera.followRectangle);
    // The follow rectangle is offset from where the wolf was made: 34 + 48 = 82 across and 16 + 64
    // = 80 down.
    EXPECT_EQ(camera.followRectangle.x, kBossX + 48.0f);
    EXPECT_EQ(camera.followRectangle.y, kBossY + 64.0f);
    EXPECT_EQ(camera.followRectangle.w, 16.0f);
    int frames = 0;
    std::string said;
    {
        // The capture is scoped to the drop alone, so the activation line must be written while
        // the wolf falls.
        LogCapture log;
        while (wolf->behaviorId == Wolfang::kDropping && frames++ < 500)
            arena.Step(1, kDt);
        said = log.Take();
    }
    EXPECT_NE(said.find("Activated wolfang\n"), std::string::npos);
    EXPECT_EQ(wolf->behaviorId, Wolfang::kFilling);
    EXPECT_NEAR(wolf->box.y, kLanded, 0.5f);
    EXPECT_EQ(GameWide().activeBoss, wolf);
    EXPECT_FALSE(GameWide().followBackOnCombo);
    // The arena spans 96 to the right of where the wolf landed.
    EXPECT_EQ(wolf->arenaLeftPoint.x, wolf->box.x);
    EXPECT_EQ(wolf->arenaRightPoint.x, wolf->box.x + 96.0f);
    // Hits before the fight do nothing.
    wolf->NotifyDamage(nullptr, 1);
    EXPECT_EQ(wolf->health, 1);
    // This loop shares the frames budget with the drop loop, so both together are capped at 2000.
    while (wolf->behaviorId == Wolfang::kFilling && frames++ < 2000)
        arena.Step(1, kDt);
    EXPECT_EQ(wolf->health, 20);
    EXPECT_EQ(wolf->masterBehaviorId, Wolfang::kPhaseFight);
    // The first pause runs from the frame the fill ends.
    EXPECT_FLOAT_EQ(wolf->attackDelay, 5.0f - kDt);
    EXPECT_EQ(camera.speed, 32.0f);
    // Sets the flag back to true after the check above saw it false, as the death test also does
    // after each of its cases.
    GameWide().followBackOnCombo = true;
}

// Seven choices with a fixed seed: the storm is the fourth and the seventh,
// every other choice one of the three ordinary attacks, each of which runs
// its steps in order. While it spins no hit lands.
TEST(Wolfang, AttacksInOrderWithAStormEveryFewChoicesAndSpinsUnhurt) {
    BossArena arena;
    Wolfang* wolf = FightingWolf(arena);
    ASSERT_EQ(wolf->behaviorId, Wolfang::kFighting);
    std::vector<int32_t> states;
    int storms = 0;
    int refused = 0;
    // The run ends once the second storm is over and the wolf is idle again. The cap is 40000
    // frames, that is 4000 time units.
    for (int frame = 0; frame < 40000 && !(storms == 2 && wolf->attackState == Wolfang::kIdle); ++frame) {
        const int32_t before = wolf->attackState;
        arena.Step(1, kDt);
        if (wolf->attackState != before) {
            states.push_back(wolf->attackState);
            // A storm is counted when kStormFall gives way to kLeapBack, which marks the end of
            // its run.
            if (wolf->attackState == Wolfang::kLeapBack && before == Wolfang::kStormFall)
                ++storms;
        }
        ASSERT_LE(wolf->box.y + wolf->box.h, BossArena::kFloorY + 0.01f) << "frame " << frame;
        // Leaps are not clipped, so they may end a step into a wall, and
        // a spin is clipped as 16 wide.
        ASSERT_GE(wolf->box.x, 32.0f - 2.0f);
        ASSERT_LE(wolf->box.x + 16.0f, BossArena::kRightWall + 2.0f) << "state " << wolf->attackState;
        // While spinning, each frame probes with a one-point hit that must leave health unchanged.
        // refused counts the probes, so at least one spin must occur.
        if (wolf->spinning) {
            const int32_t health = wolf->health;
            wolf->NotifyDamage(nullptr, 1);
            ASSERT_EQ(wolf->health, health);
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    const std::vector<std::vector<int32_t>> attacks = Attacks(states);
    ASSERT_GE(attacks.size(), 7u);
    std::set<int32_t> kinds;
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int32_t>& a = attacks[i];
        // The fourth and seventh choices, indices 3 and 6.
        const bool storm = i == 3 || i == 6;
        EXPECT_EQ(a.front() == Wolfang::kStorm, storm);
        kinds.insert(a.front());
        std::vector<int32_t> want;
        if (a.front() == Wolfang::kPounce) {
            want = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1};  // three pounces, then the end
        } else if (a.front() == Wolfang::kLeaps) {
            // A leap attack runs 4,5,6, then the 8,7,6 round, ending on 8,7. A third 8 means one
            // more round of 6,8,7 follows.
            want = {4, 5, 6, 8, 7, 6, 8, 7};
            if (std::count(a.begin(), a.end(), 8) == 3)
                want.insert(want.end(), {6, 8, 7});
        } else if (a.front() == Wolfang::kWallAttack) {
            // Both wall attacks share 10 to 13, then either throw (ending on 23) or dive (17 to
            // 22). The dive ends on the same 21,22 as the storm.
            want = {10, 11, 12, 13};
            if (std::find(a.begin(), a.end(), Wolfang::kWallThrow) != a.end())
                want.insert(want.end(), {14, 15, 16, 23});
            else
                want.insert(want.end(), {17, 18, 19, 20, 21, 22});
        } else {
            // Only the storm is left to handle in this branch.
            want = {24, 25, 26, 27, 28, 21, 22};
        }
        EXPECT_EQ(a, want);
    }
    // With this seed every attack shows, the wall attack with both its
    // throw and its dive.
    EXPECT_EQ(kinds.size(), 4u);
}

TEST(Wolfang, StormThrowsSixVolleysOfFourAndFallsDizzy) {
    BossArena arena;
    Wolfang* wolf = FightingWolf(arena);
    // With three choices already counted, the next is the fourth, which the order test shows is a
    // storm. The zero delay starts it on the next update.
    wolf->attackCount = 3;
    wolf->attackDelay = 0.0f;
    std::vector<float> volleyTimes;
    float time = 0.0f;
    float hangY = 0.0f;
    int frames = 0;
    // Only the wolf is updated, so its blades stay where they were made until they are killed
    // below.
    while (wolf->attackState != Wolfang::kStormFall && frames++ < 5000) {
        const float before = wolf->arcSpeed;
        const bool hanging = wolf->attackState == Wolfang::kStormHang;
        wolf->Update(kDt);
        time += kDt;
        // arcSpeed changes as the hang counts down its volleys, so only those frames are checked.
        if (!hanging || wolf->arcSpeed == before)
            continue;
        if (hangY == 0.0f)
            hangY = wolf->box.y;
        // No gravity while it hangs.
        EXPECT_EQ(wolf->box.y, hangY);
        std::vector<Chakramwolf*> blades = arena.Fresh<Chakramwolf>();
        // Counts above kStormVolleys are a lead-in that throws nothing.
        if (wolf->arcSpeed > Wolfang::kStormVolleys) {
            EXPECT_TRUE(blades.empty());
            continue;
        }
        volleyTimes.push_back(time);
        ASSERT_EQ(blades.size(), 4u);
        for (size_t i = 0; i < blades.size(); ++i) {
            const Chakramwolf& blade = *blades[i];
            EXPECT_EQ(blade.mode, Chakramwolf::kStorm);
            EXPECT_EQ(blade.flightSpeed, Chakramwolf::kStormSpeed);
            EXPECT_EQ(blade.spin, blades[0]->spin);
            EXPECT_EQ(blade.launcher, wolf);
            // The blades start at the wolf's x plus 8, truncated to a whole number.
            EXPECT_EQ(blade.box.x, std::trunc(wolf->box.x + 8.0f));
            // remainder wraps the heading difference into minus pi to pi. Blade 2 must be opposite
            // blade 0 and blades 1 and 3 a quarter turn away, so the four form a cross.
            const float apart = std::remainder(blade.heading - blades[0]->heading, 2.0f * 3.14159265f);
            EXPECT_NEAR(std::fabs(apart), i == 2 ? 3.14159265f : (i == 0 ? 0.0f : 1.5707963f), 1e-4f);
        }
        // Killing each volley keeps Fresh from counting old blades. Six volleys of four make 24
        // blades, more than the pool's 22 places.
        for (Chakramwolf* blade : blades)
            blade->Kill();
    }
    ASSERT_EQ(volleyTimes.size(), 6u);
    for (size_t i = 1; i < volleyTimes.size(); ++i)
        EXPECT_NEAR(volleyTimes[i] - volleyTimes[i - 1], 4.0f, kDt + 1e-3f);
    // After the last volley arcSpeed is left at 7.
    EXPECT_EQ(wolf->arcSpeed, 7.0f);
    EXPECT_LT(hangY, kLanded - 60.0f);
    // It falls, lands, turns dizzy, then is open to a combo; three hits end
    // that at once.
    while (wolf->animation.sprY != 13 && frames++ < 5000)
        wolf->Update(kDt);
    EXPECT_NEAR(wolf->box.y + wolf->box.h, BossArena::kFloorY, 0.5f);
    EXPECT_TRUE(wolf->canCombo);
    EXPECT_FALSE(wolf->spinning);
    const int32_t health = wolf->health;
    for (int hit = 0; hit < 3; ++hit)
        wolf->NotifyDamage(nullptr, 1);
    EXPECT_EQ(wolf->health, health - 3);
    wolf->Update(kDt);
    // One update after the third hit is enough to end the dizzy spell.
    EXPECT_EQ(wolf->attackState, Wolfang::kLeapBack);
    EXPECT_EQ(wolf->behaviorId, Wolfang::kRecovering);
    EXPECT_FALSE(wolf->canCombo);
}

TEST(Wolfang, PounceStrikesOnlyOnItsSlashFrames) {
    BossArena arena;
    Creature* hero = nullptr;
    Wolfang* wolf = FightingWolf(arena, &hero);
    // Forcing the state skips the pause and the choice, so the pounce starts on the next update.
    wolf->attackState = Wolfang::kPounce;
    hero->box.x = wolf->box.x + 20.0f;
    std::vector<int32_t> hitFrames;
    for (int frame = 0; frame < 2000 && wolf->attackState != Wolfang::kIdle; ++frame) {
        const size_t before = hero->damage.size();
        // Keep the hero just ahead of the wolf.
        hero->box.x = wolf->box.x + (wolf->flip == 0 ? 20.0f : -12.0f);
        wolf->Update(kDt);
        if (hero->damage.size() != before) {
            // A hit must land in state 3, the step that closes each hop of the 1,2,3 cycle.
            EXPECT_EQ(wolf->attackState, 3);
            hitFrames.push_back(wolf->animation.sprX);
            EXPECT_EQ(hero->damage.back().first, wolf);
            EXPECT_EQ(hero->damage.back().second, 4);
        }
    }
    // The wolf makes three hops, matching the three pounces the order test expects.
    EXPECT_EQ(wolf->hopCount, 3);
    ASSERT_FALSE(hitFrames.empty());
    for (int32_t f : hitFrames)
        EXPECT_TRUE(f == 1 || f == 2) << f;
}

TEST(Wolfang, ComboedItLeapsBackAfterwards) {
    BossArena arena;
    Wolfang* wolf = FightingWolf(arena);
    GameWideState& game = GameWide();
    game.comboState = 3;
    game.comboStatus.target = wolf;
    game.comboStatus.speedUp = -2.0f;
    wolf->canCombo = true;
    const float y = wolf->box.y;
    // With speedUp -2, half a time unit lifts the wolf by exactly 1.
    wolf->Update(0.5f);
    EXPECT_FALSE(wolf->canCombo);
    EXPECT_EQ(wolf->box.y, y - 1.0f);
    EXPECT_EQ(wolf->animation.sprY, 14);
    game.comboStatus.speedUp = 0.0f;
    // A combo state of 7 lets the wolf go. It then recovers, leaping back with a 5-unit timer.
    game.comboState = 7;
    wolf->Update(0.5f);
    EXPECT_EQ(wolf->behaviorId, Wolfang::kRecovering);
    EXPECT_EQ(wolf->attackState, Wolfang::kLeapBack);
    EXPECT_EQ(wolf->timer, 5.0f);
    EXPECT_EQ(Camera::GetInstance().GetFollowRect(), &Camera::GetInstance().followRectangle);
}

// Only a combo on the wolf itself holds it; while the hero strikes another
// enemy the wolf goes on with its fight.
TEST(Wolfang, OnlyAComboOnItselfHoldsIt) {
    BossArena arena;
    Wolfang* wolf = FightingWolf(arena);
    ASSERT_EQ(wolf->attackState, Wolfang::kIdle);
    Walker* other = arena.WalkerAt(120.0f, BossArena::kFloorY);
    GameWideState& game = GameWide();
    game.comboState = 5;
    game.comboStatus.target = wolf;
    const float delay = wolf->attackDelay;
    // A combo of state 5 on the wolf freezes its attack pause across 60 updates.
    for (int frame = 0; frame < 60; ++frame)
        wolf->Update(kDt);
    EXPECT_EQ(wolf->attackDelay, delay);
    EXPECT_EQ(wolf->attackState, Wolfang::kIdle);

    game.comboStatus.target = other;
    wolf->Update(kDt);
    // With the combo on another enemy, the pause runs again, by exactly one step.
    EXPECT_FLOAT_EQ(wolf->attackDelay, delay - kDt);
    // Its pause runs out and an attack begins.
    for (int frame = 0; frame < 60 && wolf->attackState == Wolfang::kIdle; ++frame)
        wolf->Update(kDt);
    EXPECT_NE(wolf->attackState, Wolfang::kIdle);
}

TEST(Wolfang, DeathBreaksItInTwoAndGivesTheCameraBackUnlessItIsTheLevelBoss) {
    BossArena arena;
    arena.Hero({100.0f, BossArena::kFloorY - 16.0f, 8.0f, 16.0f});
    for (const bool mainBoss : {false, true}) {
        SCOPED_TRACE(mainBoss);
        Wolfang* wolf = arena.Add(Wolfang(kBossX, kLanded));
        // The wolf is made already landed and put straight into the fight, skipping the drop and
        // the fill.
        wolf->masterBehaviorId = Wolfang::kPhaseFight;
        wolf->health = 20;
        GameWide().mainBoss = mainBoss ? wolf : nullptr;
        GameWide().followBackOnCombo = false;
        // A blow larger than the wolf's health leaves that health untouched.
        wolf->NotifyDamage(nullptr, 9999);
        EXPECT_EQ(wolf->health, 20);
        // 19 leaves 1 point and sets the flash timer to 1.
        wolf->NotifyDamage(nullptr, 19);
        EXPECT_EQ(wolf->flashTimer, 1.0f);
        // The halves are counted before the final blow, since the first case's halves may still be
        // live.
        const size_t halves = arena.Fresh<HalfDead>().size();
        wolf->NotifyDamage(nullptr, 1);
        EXPECT_TRUE(wolf->IsDead());
        EXPECT_EQ(arena.Fresh<HalfDead>().size(), halves + 2);
        // followBackOnCombo turns true only when the dead wolf is not the level's main boss.
        EXPECT_EQ(GameWide().followBackOnCombo, !mainBoss);
        GameWide().mainBoss = nullptr;
        GameWide().followBackOnCombo = true;
    }
}
