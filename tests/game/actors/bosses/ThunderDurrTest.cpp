// The storm boss: waking, rising and the health fill, the gun volley, the
// ground shock, and the decoy trick (a hit on the real boss stuns it, a decoy's end brings
// the ring of bullets), driven by a stand-in hero with a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/actors/bosses/BossArena.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// The boss of the map cell (200, 100) has its home at (184, 148) and floats
// at y 116 while it fights.
constexpr float kStormCellX = 200.0f;
constexpr float kStormCellY = 100.0f;
constexpr float kHomeX = 184.0f;
constexpr float kHomeY = 148.0f;

// A boss at full health that has just teleported out.
ThunderDurr* FightingDurr(StormWorld& world) {
    ThunderDurr* boss = world.Add(ThunderDurr(kStormCellX, kStormCellY));
    boss->health = 20;
    boss->masterBehaviorId = Boss::kPhaseFight;
    boss->box.y = kHomeY - 32.0f;
    boss->TeleportOut();
    return boss;
}

// Teleports until the boss draws the attack (the seed is fixed, so the
// draws are the same every run).
bool DrawAttack(StormWorld& world, ThunderDurr* boss, int32_t attack) {
    for (int tries = 0; tries < 12; ++tries) {
        if (!world.StepUntil(400, [&] { return boss->behaviorId == ThunderDurr::kAttacking; }))
            return false;
        if (boss->attack == attack)
            return true;
        for (DurrDummy* decoy : world.Live<DurrDummy>())
            decoy->dead = true;
        boss->TeleportOut();
    }
    return false;
}

}  // namespace

TEST(ThunderDurr, WakesForAHeroCloseAndAboveItsFeet) {
    struct Case {
        const char* what;
        float dx, dy;  // the hero's position less the boss's
        bool wakes;
    };
    const Case cases[] = {
        {"15 below", 0, 15, true},  {"16 below", 0, 16, false},      {"96 aside", -96, 0, true},
        {"97 aside", -97, 0, false}, {"96 above", 0, -96, true}, {"97 above", 0, -97, false},
    };
    StormWorld world;
    ThunderDurr* boss = world.Add(ThunderDurr(kStormCellX, kStormCellY));
    StormStandIn* hero = world.StandIn({0.0f, 0.0f, 8.0f, 16.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boss->behaviorId = ThunderDurr::kWaiting;
        boss->masterBehaviorId = 0;
        boss->box.y = kHomeY;
        hero->freezee = false;
        hero->box.x = kHomeX + c.dx;
        hero->box.y = kHomeY + c.dy;
        boss->Update(0.01f);
        EXPECT_EQ(boss->behaviorId == ThunderDurr::kRising, c.wakes);
        EXPECT_EQ(boss->masterBehaviorId, c.wakes ? Boss::kPhaseAwake : 0);
        EXPECT_EQ(hero->freezee, c.wakes);
    }
}

TEST(ThunderDurr, RisesFillsItsHealthAndTeleports) {
    StormWorld world;
    ThunderDurr* boss = world.Add(ThunderDurr(kStormCellX, kStormCellY));
    StormStandIn* hero = world.StandIn({kHomeX + 40.0f, kHomeY - 20.0f, 8.0f, 16.0f});
    LogCapture log;
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->behaviorId == ThunderDurr::kFilling; }));
    EXPECT_NE(log.Take().find("Activated thundurr\n"), std::string::npos);
    EXPECT_EQ(GameWide().activeBoss, boss);
    EXPECT_TRUE(hero->freezee);
    // The first step of the fill comes at once.
    EXPECT_EQ(boss->health, 2);
    // Risen 32 over its home, floating 3 up and down from there.
    EXPECT_NEAR(boss->box.y, kHomeY - 32.0f, 3.01f);
    std::vector<int> steps;
    for (int frame = 0; frame < 400 && boss->behaviorId == ThunderDurr::kFilling; ++frame) {
        const int before = boss->health;
        world.Step(1, 0.2f);
        if (boss->health != before)
            steps.push_back(frame);
    }
    // Then 18 more, one every 1.4 (7 frames).
    ASSERT_EQ(steps.size(), 18u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 6 + 7 * static_cast<int>(i));
    EXPECT_EQ(boss->health, 20);
    EXPECT_EQ(boss->masterBehaviorId, Boss::kPhaseFight);
    EXPECT_EQ(boss->behaviorId, ThunderDurr::kGone);
    EXPECT_TRUE(boss->immune);
    EXPECT_FALSE(hero->freezee);
    // Teleporting, it refuses hits.
    boss->NotifyDamage(hero, 1);
    EXPECT_EQ(boss->health, 20);
}

TEST(ThunderDurr, AGunVolleySweepsAQuarterCircle) {
    StormWorld world;
    world.StandIn({kHomeX + 400.0f, kHomeY - 200.0f, 8.0f, 16.0f});
    ThunderDurr* boss = FightingDurr(world);
    ASSERT_TRUE(DrawAttack(world, boss, ThunderDurr::kGun));
    ASSERT_TRUE(world.StepUntil(400, [&] { return boss->behaviorId == ThunderDurr::kGone; }));
    std::vector<int> degrees;
    for (DurrBullet* bullet : world.Live<DurrBullet>())
        degrees.push_back(static_cast<int>(std::lround(bullet->angle * 180.0f / 3.14159265f)));
    std::sort(degrees.begin(), degrees.end());
    // Five bullets 22 degrees apart, mirrored when the boss faces left.
    const std::vector<int> right = {0, 22, 44, 66, 88};
    const std::vector<int> left = {92, 114, 136, 158, 180};
    EXPECT_EQ(degrees, boss->flip == 1 ? left : right);
}

// The ground shock: it comes down to its home and slams, two waves rise
// at its feet and run along the floor both ways (one reaches the hero),
// it hides 132 above its home for 18.0, then comes back on the side it
// faces and teleports on.
TEST(ThunderDurr, TheGroundShockSendsTwoWavesAlongTheFloorWhileItHides) {
    StormWorld world;
    world.Block(-400.0f, kHomeY + 28.0f, 1200.0f, 16.0f);
    StormStandIn* hero = world.StandIn({kHomeX + 400.0f, kHomeY - 200.0f, 8.0f, 16.0f});
    ThunderDurr* boss = FightingDurr(world);
    ASSERT_TRUE(DrawAttack(world, boss, ThunderDurr::kGroundShock));
    EXPECT_FALSE(boss->bobbing);
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->animation.sprY == 10; }));
    EXPECT_EQ(boss->dmg, 7);
    EXPECT_TRUE(world.Live<DurrWave>().empty());
    // The slam at its home height; the waves on its third frame.
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->animation.sprY == 11; }));
    EXPECT_EQ(boss->box.y, kHomeY);
    ASSERT_TRUE(world.StepUntil(100, [&] { return world.Live<DurrWave>().size() == 2; }));
    const float centre = boss->box.x + boss->box.w / 2.0f;
    const float feet = boss->box.y + boss->box.h;
    for (DurrWave* wave : world.Live<DurrWave>()) {
        SCOPED_TRACE(wave->direction);
        const float side = wave->direction == 0 ? 6.0f : -6.0f;
        EXPECT_EQ(wave->box.x, std::trunc(centre + side) - 5.0f);
        EXPECT_EQ(wave->box.y, std::trunc(feet) - 44.0f);
        EXPECT_EQ(wave->launcher, boss);
    }
    std::vector<int32_t> directions;
    for (DurrWave* wave : world.Live<DurrWave>())
        directions.push_back(wave->direction);
    std::sort(directions.begin(), directions.end());
    EXPECT_EQ(directions, (std::vector<int32_t>{0, 1}));
    // The hero on the floor ahead of the right-running one.
    hero->box = {centre + 40.0f, kHomeY + 28.0f - 16.0f, 8.0f, 16.0f};
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->animation.sprY == 12; }));
    EXPECT_EQ(boss->box.y, kHomeY - 132.0f);
    EXPECT_NEAR(boss->timer, 18.0f, 0.11f);
    ASSERT_TRUE(world.StepUntil(200, [&] { return !hero->damage.empty(); }));
    EXPECT_EQ(hero->damage.front(), 5);
    // Back 32 over its home, at its home's x facing left or 128 left of it
    // facing right.
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->animation.sprY == 5; }));
    EXPECT_EQ(boss->box.y, kHomeY - 32.0f);
    EXPECT_EQ(boss->box.x, boss->flip == 1 ? kHomeX : kHomeX - 128.0f);
    ASSERT_TRUE(world.StepUntil(200, [&] { return boss->behaviorId == ThunderDurr::kGone; }));
}

namespace {

enum class DecoyAction { HitTheBoss, TouchADecoy, StrikeADecoy, WaitItOut };

struct DecoyCase {
    const char* name;
    DecoyAction action;
    bool stuns;  // else the ring of bullets follows
};

class ThunderDurrDecoys : public testing::TestWithParam<DecoyCase> {};

}  // namespace

TEST_P(ThunderDurrDecoys, ARealHitStunsADecoysEndBringsTheRing) {
    const DecoyCase& c = GetParam();
    StormWorld world;
    // The floor the stunned boss drops to: level with its home's feet.
    world.Block(0.0f, kHomeY + 28.0f, 400.0f, 16.0f);
    StormStandIn* hero = world.StandIn({360.0f, kHomeY + 12.0f, 8.0f, 16.0f});
    ThunderDurr* boss = FightingDurr(world);
    ASSERT_TRUE(DrawAttack(world, boss, ThunderDurr::kDecoys));
    const std::vector<DurrDummy*> decoys = world.Live<DurrDummy>();
    ASSERT_EQ(decoys.size(), 2u);
    // Everyone has arrived and waits.
    ASSERT_TRUE(world.StepUntil(200, [&] {
        const bool waiting = boss->animation.sprY <= 1;
        return waiting && std::all_of(decoys.begin(), decoys.end(), [](DurrDummy* d) {
                   return d->animation.sprY == 2 || d->animation.sprY == 3;
               });
    }));
    switch (c.action) {
    case DecoyAction::HitTheBoss:
        boss->NotifyDamage(hero, 1);
        break;
    case DecoyAction::TouchADecoy:
        hero->box.x = decoys[0]->box.x;
        hero->box.y = decoys[0]->box.y;
        // Touching a decoy costs the hero nothing.
        world.Step();
        EXPECT_TRUE(hero->damage.empty());
        EXPECT_TRUE(decoys[0]->vanishing);
        break;
    case DecoyAction::StrikeADecoy:
        decoys[0]->NotifyDamage(hero, 1);
        break;
    case DecoyAction::WaitItOut:
        break;
    }
    if (c.stuns) {
        ASSERT_TRUE(world.StepUntil(100, [&] { return boss->canCombo; }));
        EXPECT_EQ(boss->attack, ThunderDurr::kStunned);
        EXPECT_EQ(boss->health, 19);
        EXPECT_TRUE(boss->Is(kTypeComboable));
        // Knocked down onto the floor.
        EXPECT_NEAR(boss->box.y + boss->box.h, kHomeY + 28.0f, 0.5f);
        EXPECT_TRUE(
            std::all_of(decoys.begin(), decoys.end(), [](DurrDummy* d) { return d->vanishing || d->IsDead(); }));
        EXPECT_TRUE(world.Live<DurrBullet>().empty());
        // Three hits end the stun early.
        for (int i = 0; i < 3; ++i)
            boss->NotifyDamage(hero, 1);
        world.Step(2);
        EXPECT_FALSE(boss->canCombo);
        EXPECT_EQ(boss->behaviorId, ThunderDurr::kGone);
        EXPECT_TRUE(boss->returnHome);
        return;
    }
    ASSERT_TRUE(world.StepUntil(400, [&] { return world.Live<DurrBullet>().size() == 16; }));
    EXPECT_FALSE(boss->canCombo);
    EXPECT_EQ(boss->attack, ThunderDurr::kDecoys);
    EXPECT_TRUE(std::all_of(decoys.begin(), decoys.end(), [](DurrDummy* d) { return d->IsDead(); }));
    // The ring comes while the boss is immune: a hit changes nothing.
    EXPECT_TRUE(boss->immune);
    boss->NotifyDamage(hero, 1);
    EXPECT_EQ(boss->health, 20);
    ASSERT_TRUE(world.StepUntil(100, [&] { return boss->behaviorId == ThunderDurr::kGone; }));
    EXPECT_TRUE(boss->returnHome);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThunderDurrDecoys,
                         testing::Values(DecoyCase{"a_hit_on_the_boss", DecoyAction::HitTheBoss, true},
                                         DecoyCase{"a_decoy_touched", DecoyAction::TouchADecoy, false},
                                         DecoyCase{"a_decoy_struck", DecoyAction::StrikeADecoy, false},
                                         DecoyCase{"nothing_for_28", DecoyAction::WaitItOut, false}),
                         [](const testing::TestParamInfo<DecoyCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(ThunderDurr, HitsItTakesAndItsDeath) {
    struct Case {
        const char* what;
        int32_t amount;
        int32_t phase;
        bool immune;
        int32_t health;  // after the hit, from 10
    };
    const Case cases[] = {
        {"a hit", 3, Boss::kPhaseFight, false, 7},
        {"the dash blow", 9999, Boss::kPhaseFight, false, 10},
        {"before the fight", 3, Boss::kPhaseAwake, false, 10},
        {"while immune", 3, Boss::kPhaseFight, true, 10},
    };
    StormWorld world;
    StormStandIn* hero = world.StandIn({0.0f, 0.0f, 8.0f, 16.0f});
    ThunderDurr* boss = world.Add(ThunderDurr(kStormCellX, kStormCellY));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boss->health = 10;
        boss->flashTimer = 0.0f;
        boss->masterBehaviorId = c.phase;
        boss->immune = c.immune;
        boss->NotifyDamage(hero, c.amount);
        EXPECT_EQ(boss->health, c.health);
        EXPECT_EQ(boss->flashTimer > 0.0f, c.health != 10);
    }
    boss->immune = false;
    boss->NotifyDamage(hero, 10);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(hero->offsetOnDash);
    EXPECT_EQ(world.Live<HalfDead>().size(), 3u);
}

// Knocked down at a low spot of its decoy trick (22 under where it floats)
// with its feet in a solid, the boss comes to lie on the floor whose top is
// given, in sight and open to a combo, and stays there.
namespace {
void ExpectStunnedToLieOn(StormWorld& world, float floorTop) {
    StormStandIn* hero = world.StandIn({300.0f, kHomeY - 16.0f, 8.0f, 16.0f});
    ThunderDurr* boss = FightingDurr(world);
    ASSERT_TRUE(DrawAttack(world, boss, ThunderDurr::kDecoys));
    ASSERT_TRUE(world.StepUntil(400, [&] { return boss->appearDelay <= 0.0f && boss->animation.sprY <= 1; }));
    boss->box.y = kHomeY - 32.0f + 22.0f;
    boss->NotifyDamage(hero, 1);
    ASSERT_TRUE(world.StepUntil(100, [&] { return boss->canCombo; }));
    EXPECT_NEAR(boss->box.y + boss->box.h, floorTop, 1.0f);
    world.Step(20);
    EXPECT_NEAR(boss->box.y + boss->box.h, floorTop, 1.0f);
    EXPECT_TRUE(boss->canCombo);
}
}  // namespace

// Caught in a thin platform, it drops out under it onto the floor below.
TEST(ThunderDurr, StunnedInsideAPlatformItDropsOntoTheFloorBelow) {
    StormWorld world;
    world.Block(0.0f, kHomeY + 64.0f, 400.0f, 32.0f);
    world.Block(0.0f, kHomeY, 400.0f, 8.0f);
    ExpectStunnedToLieOn(world, kHomeY + 64.0f);
}

// Where the floor's top runs through its body and nothing lies below (the
// boss of a map whose floor it waits under), it lies on that floor instead
// of falling on below the level.
TEST(ThunderDurr, StunnedInsideTheFloorItLiesOnTheFloor) {
    StormWorld world;
    world.Block(0.0f, kHomeY, 400.0f, 32.0f);
    ExpectStunnedToLieOn(world, kHomeY);
}
