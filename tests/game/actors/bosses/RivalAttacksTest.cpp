// The rival's attacks, each from its first state to the one it hands on
// to: the sword rush with its two cuts, the anti-air cut, the escape jump,
// the jump to the far edge with its charged dash, the jump across (or the
// walk or the turn that replaces it) with its dive; and a wall short of an
// edge that ends a jump or a walk where it stops him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/actors/bosses/RivalFloor.h"

using namespace tarn::test;

namespace {

// Runs frames until the boss is in the state, or the count runs out.
bool StepToRivalState(StormWorld& world, Rival* boss, int32_t state, int frames = 400, float dt = StormLevel::kDt) {
    for (int i = 0; i < frames && boss->behaviorId != state; ++i)
        world.Step(1, dt);
    return boss->behaviorId == state;
}

// The highest point (least y) of an arc jump, stepped until it lands in
// the state.
float ArcTop(StormWorld& world, Rival* boss, int32_t landing) {
    float top = boss->box.y;
    for (int i = 0; i < 400 && boss->behaviorId != landing; ++i) {
        world.Step();
        top = std::min(top, boss->box.y);
    }
    return top;
}

}  // namespace

TEST(RivalAttacks, TheSwordRushRunsInAndCutsTwice) {
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 60.0f));
    Rival* boss = FightingRival(world);
    boss->behaviorId = Rival::kRush;
    world.Step();
    EXPECT_EQ(boss->behaviorId, 69);
    EXPECT_EQ(boss->flip, 1);
    EXPECT_EQ(boss->animation.sprY, 1);
    // 63 between the centres: he runs left until 48 or less.
    const float startX = boss->box.x;
    ASSERT_TRUE(StepToRivalState(world, boss, 70));
    EXPECT_LT(boss->box.x, startX);
    EXPECT_LE(boss->box.x + boss->box.w / 2.0f - (hero->box.x + hero->box.w / 2.0f), 48.0f);
    EXPECT_TRUE(hero->damage.empty());
    // The hero steps in, within reach of the shorter second cut (32) too.
    hero->box.x = boss->box.x - 20.0f;
    // The wind-up, then the first cut: 4 while its first frame shows,
    // with the boss's own touch at 6.
    ASSERT_TRUE(StepToRivalState(world, boss, 71));
    world.Step();
    EXPECT_TRUE(boss->superSpiky);
    EXPECT_EQ(boss->dmg, 6);
    EXPECT_TRUE(boss->effectVisible);
    ASSERT_FALSE(hero->damage.empty());
    EXPECT_EQ(hero->damage.front(), 4);
    // The second cut at 3, then he recovers for 9.0.
    ASSERT_TRUE(StepToRivalState(world, boss, 72));
    EXPECT_FALSE(boss->superSpiky);
    EXPECT_EQ(boss->dmg, 3);
    const size_t firstCut = hero->damage.size();
    ASSERT_TRUE(StepToRivalState(world, boss, Rival::kRecover));
    EXPECT_EQ(hero->damage.size(), firstCut + 1);
    EXPECT_EQ(hero->damage.back(), 3);
    EXPECT_EQ(boss->timer, 9.0f);
    EXPECT_FALSE(boss->superSpiky);
    EXPECT_FALSE(boss->effectVisible);
    EXPECT_EQ(boss->animation.sprY, 0);
}

// A hero above the boss, within 140 and within 45° of straight up, is
// answered by the anti-air cut, which hurts only straight above him; one
// as near but off to the side is run at.
TEST(RivalAttacks, AHeroAboveIsAnsweredByTheAntiAirCut) {
    struct Case {
        const char* what;
        float dx, dy;  // the hero's box from the boss's box
        bool cut;
        bool hurt;  // the cut is a thin column straight up
    };
    const Case cases[] = {
        {"straight above", 3.0f, -60.0f, true, true},
        {"above, a little aside", -30.0f, -70.0f, true, false},
        {"up and well aside", -100.0f, -40.0f, false, false},
        {"straight above but too high", 3.0f, -160.0f, false, false},
        // Far enough that the square of the distance passes an int.
        {"straight above, far out of reach", 3.0f, -65536.0f, false, false},
    };
    StormWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Clear();
        world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
        StormStandIn* hero = world.StandIn(HeroOnRivalFloor(kRivalCellX - 60.0f));
        Rival* boss = FightingRival(world);
        hero->box.x = boss->box.x + c.dx;
        hero->box.y = boss->box.y + c.dy;
        boss->behaviorId = Rival::kRush;
        const float startX = boss->box.x;
        world.Step(2);
        if (!c.cut) {
            EXPECT_EQ(boss->behaviorId, 69);
            EXPECT_NE(boss->box.x, startX);
            continue;
        }
        ASSERT_EQ(boss->behaviorId, 73);
        EXPECT_EQ(boss->animation.sprY, 12);
        // 1.7 later the cut goes straight up, 6 to the hero.
        world.Step(16);
        EXPECT_TRUE(hero->damage.empty());
        ASSERT_TRUE(StepToRivalState(world, boss, Rival::kRecover, 40));
        EXPECT_EQ(hero->damage, c.hurt ? std::vector<int32_t>{6} : std::vector<int32_t>{});
        EXPECT_EQ(boss->timer, 9.0f);
        EXPECT_EQ(boss->dmg, 3);
        EXPECT_FALSE(boss->superSpiky);
    }
}

// From near the right edge he jumps back toward the middle along an arc
// 32 high, guarded against hit reactions, and lands on his ground.
TEST(RivalAttacks, TheEscapeJumpArcsTowardTheMiddle) {
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    world.StandIn(HeroOnRivalFloor(kRivalCellX + 50.0f));
    Rival* boss = FightingRival(world);
    boss->box.x = 240.0f;
    const float ground = boss->jumpFrom.y;
    boss->behaviorId = Rival::kEscapeJump;
    world.Step();
    ASSERT_EQ(boss->behaviorId, 77);
    // The arena's left edge and (144 / 2.6) truncated.
    EXPECT_EQ(boss->jumpTo.x, 120.0f + 55.0f);
    EXPECT_EQ(boss->flip, 1);
    world.Step();
    EXPECT_TRUE(boss->noHitReaction);
    const float top = ArcTop(world, boss, Rival::kDeciding);
    ASSERT_EQ(boss->behaviorId, Rival::kDeciding);
    EXPECT_NEAR(top, ground - 32.0f, 0.5f);
    EXPECT_NEAR(boss->box.x, 175.0f, 1.0f);
    EXPECT_EQ(boss->box.y, ground);
    EXPECT_FALSE(boss->noHitReaction);
    EXPECT_EQ(boss->timer, 4.0f);
    // He turns to the hero, now on his right.
    EXPECT_EQ(boss->flip, 0);
}

// The jump to the farther edge rises 64 × L / 144; there he charges, then
// dashes back through the hero and turns about.
TEST(RivalAttacks, TheEdgeJumpThenTheChargedDash) {
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(250.0f));
    Rival* boss = FightingRival(world);
    boss->box.x = 240.0f;
    const float ground = boss->jumpFrom.y;
    boss->behaviorId = Rival::kEdgeJump;
    world.Step();
    ASSERT_EQ(boss->behaviorId, 79);
    EXPECT_EQ(boss->jumpTo.x, 120.0f);
    EXPECT_EQ(boss->flip, 1);
    const float top = ArcTop(world, boss, 80);
    ASSERT_EQ(boss->behaviorId, 80);
    EXPECT_NEAR(top, ground - 64.0f * 120.0f / 144.0f, 0.5f);
    EXPECT_EQ(boss->box.y, ground);
    EXPECT_EQ(boss->flip, 0);
    EXPECT_TRUE(hero->damage.empty());
    // 2.0 before the charge, 4.0 of it, then the dash.
    world.Step(21);
    EXPECT_EQ(boss->animation.sprY, 10);
    ASSERT_TRUE(StepToRivalState(world, boss, 81, 60));
    EXPECT_EQ(boss->dashSpeed, 45.0f);
    EXPECT_TRUE(boss->effectVisible);
    ASSERT_TRUE(StepToRivalState(world, boss, Rival::kDeciding, 200));
    EXPECT_FALSE(hero->damage.empty());
    EXPECT_TRUE(std::all_of(hero->damage.begin(), hero->damage.end(), [](int32_t d) { return d == 4; }));
    // Stopped near the right edge (264 less half his width), turned about.
    EXPECT_NEAR(boss->box.x, 264.0f - 7.0f, 4.0f);
    EXPECT_EQ(boss->flip, 1);
    EXPECT_EQ(boss->timer, 4.0f);
    EXPECT_FALSE(boss->effectVisible);
}

// After a hit he makes for the edge away from the hero: within 16 he only
// turns, within 52 he walks, farther he jumps; each way ends turned about
// for 2.0, then he decides again facing the hero.
TEST(RivalAttacks, TheJumpAcrossOrTheWalkOrTheTurnThatReplacesIt) {
    struct Case {
        const char* what;
        float bossX;
        int32_t taken;
    };
    const Case cases[] = {
        {"at the edge: a turn", 255.0f, 100},
        {"near it: a walk", 240.0f, 99},
        {"far from it: a jump", 200.0f, 96},
    };
    StormWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Clear();
        world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
        // The hero on the left, out from under the jumps.
        world.StandIn(HeroOnRivalFloor(130.0f));
        Rival* boss = FightingRival(world);
        boss->box.x = c.bossX;
        const float ground = boss->jumpFrom.y;
        boss->diveArmed = false;
        boss->behaviorId = Rival::kJumpAcross;
        boss->timer = 0.0f;
        world.Step();
        ASSERT_EQ(boss->behaviorId, c.taken);
        EXPECT_EQ(boss->jumpTo.x, 264.0f);
        if (c.taken == 99) {
            EXPECT_EQ(boss->edgeWalkSpeed, 9.0f);
        }
        boss->diveArmed = false;
        ASSERT_TRUE(StepToRivalState(world, boss, 100));
        if (c.taken != 100) {
            EXPECT_NEAR(boss->box.x, 264.0f, 1.0f);
        }
        EXPECT_EQ(boss->box.y, ground);
        // Reversed from facing the edge.
        EXPECT_EQ(boss->flip, 1);
        EXPECT_NEAR(boss->timer, 2.0f, 0.1f);
        boss->dmg = 4;
        ASSERT_TRUE(StepToRivalState(world, boss, Rival::kDeciding, 40));
        EXPECT_EQ(boss->dmg, 3);
        EXPECT_EQ(boss->timer, 0.5f);
        EXPECT_EQ(boss->flip, 1);
    }
}

// Armed, a jump across that passes over the hero turns into a dive: up a
// little, down hard, and a recovery of 2.0 once he has landed.
TEST(RivalAttacks, AnArmedJumpOverTheHeroTurnsIntoADive) {
    StormWorld world;
    world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
    StormStandIn* hero = world.StandIn(HeroOnRivalFloor(225.0f));
    Rival* boss = FightingRival(world);
    const float ground = boss->jumpFrom.y;
    boss->jumpFrom.x = boss->box.x;
    boss->jumpTo = {264.0f, ground};
    boss->flip = 0;
    boss->diveArmed = true;
    boss->behaviorId = 96;
    ASSERT_TRUE(StepToRivalState(world, boss, 97, 100));
    // Over the hero: his column below the boss's middle.
    EXPECT_LE(boss->box.x + boss->box.w / 2.0f - 2.0f, hero->box.x + hero->box.w);
    EXPECT_GE(boss->box.x + boss->box.w / 2.0f + 2.0f, hero->box.x);
    EXPECT_EQ(boss->dmg, 4);
    EXPECT_LE(boss->fallSpeed, -6.0f);
    EXPECT_GE(boss->fallSpeed, -8.0f);
    EXPECT_FALSE(boss->noHitReaction);
    const float diveX = boss->box.x;
    ASSERT_TRUE(StepToRivalState(world, boss, 98, 100));
    ASSERT_TRUE(StepToRivalState(world, boss, Rival::kRecover, 200));
    EXPECT_EQ(boss->box.x, diveX);
    EXPECT_NEAR(boss->box.y, ground, 1.5f);
    EXPECT_EQ(boss->dmg, 3);
    EXPECT_EQ(boss->timer, 2.0f);
}

// A wall that stops him short of the arena's edge, farther from it than
// the landing window, ends the jump or the walk against it, on long
// frames as on short ones, instead of holding him there for ever.
TEST(RivalAttacks, AWallShortOfTheEdgeEndsTheJumpOrTheWalkThere) {
    struct Case {
        const char* what;
        int32_t first;
        int32_t landed;
        float bossX;
        float wallX;  // the wall's left side; it is 16 wide
        float dt;
    };
    const Case cases[] = {
        {"edge jump, short frames", Rival::kEdgeJump, 80, 240.0f, 105.5f, 0.05f},
        {"edge jump, long frames", Rival::kEdgeJump, 80, 240.0f, 105.5f, 0.2f},
        {"walk, short frames", Rival::kJumpAcross, 100, 240.0f, 270.0f, 0.05f},
        {"walk, long frames", Rival::kJumpAcross, 100, 240.0f, 270.0f, 0.2f},
    };
    StormWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Clear();
        world.Block(0.0f, kRivalFloor, 400.0f, 16.0f);
        world.Block(c.wallX, kRivalFloor - 80.0f, 16.0f, 80.0f);
        world.StandIn(HeroOnRivalFloor(c.first == Rival::kEdgeJump ? 250.0f : 130.0f));
        Rival* boss = FightingRival(world);
        boss->box.x = c.bossX;
        const float ground = boss->jumpFrom.y;
        boss->diveArmed = false;
        boss->behaviorId = c.first;
        boss->timer = 0.0f;
        world.Step(1, c.dt);
        ASSERT_TRUE(StepToRivalState(world, boss, c.landed, 2000, c.dt));
        // Against the wall, more than 1 short of the edge.
        const bool wallOnLeft = c.wallX < boss->box.x;
        const float against = wallOnLeft ? c.wallX + 16.0f : c.wallX - boss->box.w;
        EXPECT_NEAR(boss->box.x, against, 2.0f);
        EXPECT_GT(std::fabs(boss->box.x - boss->jumpTo.x), 1.0f);
        EXPECT_EQ(boss->box.y, ground);
    }
}
