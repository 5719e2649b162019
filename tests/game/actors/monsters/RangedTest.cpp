// The shooting robots: the patrol and throwing cycle, the jump or turn at a
// wall, the knock-back every small robot shares, their death, and the
// standing shooter's reach.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/actors/monsters/RobotFixture.h"

using namespace tarn::test;

namespace {

// Frames until the robot is in the state (and phase), or -1.
template <typename Fixture>
int Until(Fixture& test, Ranged* robot, int32_t todo, int32_t phase = -1) {
    // FramesUntil is given up to 300 frames for the robot to reach the state, and, when phase is
    // not negative, that phase too.
    return test.FramesUntil(300, [&] { return robot->todo == todo && (phase < 0 || robot->phase == phase); });
}

// The using declaration lets Until, a free function, call FramesUntil through a RangedTest.
class RangedTest : public RobotTest {
public:
    using RobotTest::FramesUntil;
};

}  // namespace

TEST_F(RangedTest, APatrollingShooterStandsWindsUpThrowsAndWaits) {
    Ranged* robot = Placed<Ranged>(100.0f);
    EXPECT_EQ(robot->box.h, 20.0f);
    EXPECT_EQ(robot->health, 1);
    EXPECT_EQ(robot->todo, Ranged::kPatrol);
    EXPECT_NEAR(robot->box.y + robot->box.h, kFloorY, 0.5f);
    // The hero close ahead (to its left) once its cooldown is over.
    HeroAt(80.0f);
    robot->AttackDelay = 0.0f;
    // The hero at 80, to its left, sets phase 1 within one update and turns the robot to dir 1.
    EXPECT_EQ(Until(*this, robot, Ranged::kBusy, 1), 1);
    EXPECT_EQ(robot->dir, 1);
    // Each Until counts from where the last one stopped: 20 frames of 0.1 is 2.0 units per phase.
    EXPECT_NEAR(Until(*this, robot, Ranged::kBusy, 2), 20, 1);
    EXPECT_NEAR(Until(*this, robot, Monster::kWindUp), 20, 1);
    EXPECT_EQ(robot->sprY, 2);
    EXPECT_TRUE(Live<Shuriken>().empty());
    // Two frames of 0.9, then the star leaves at once.
    EXPECT_NEAR(FramesUntil(40, [&] { return !Live<Shuriken>().empty(); }), 18, 1);
    ASSERT_EQ(Live<Shuriken>().size(), 1u);
    const Shuriken* star = Live<Shuriken>()[0];
    EXPECT_EQ(star->thrower, robot);
    // Facing left, the star flies at minus kStarSpeed.
    EXPECT_EQ(star->speed.x, -robots::kStarSpeed);
    EXPECT_TRUE(star->pellet);
    EXPECT_TRUE(star->explodesOnBlocks);
    EXPECT_EQ(robot->todo, Ranged::kBusy);
    EXPECT_EQ(robot->phase, 3);
    EXPECT_NEAR(Until(*this, robot, Ranged::kBusy, 4), 40, 1);
    EXPECT_NEAR(Until(*this, robot, Ranged::kWait), 20, 1);
    // The lower bound allows checkDelay to have counted down for up to two updates already.
    EXPECT_GE(robot->checkDelay, 4.0f - 2 * kDt);
    EXPECT_LE(robot->checkDelay, 10.0f);
    // The hero moved behind it: after the wait it turns and patrols on.
    HeroAt(160.0f);
    ASSERT_GT(Until(*this, robot, Ranged::kPatrol), 0);
    EXPECT_EQ(robot->dir, 0);
    // An AttackDelay of 1.5, allowing for at most one update's countdown.
    EXPECT_NEAR(robot->AttackDelay, 1.5f, kDt + 1e-4f);
}

TEST_F(RangedTest, AtAWallAPatrollerJumpsWhenNothingIsOverheadElseTurns) {
    struct Case {
        const char* what;
        int32_t todo;
        bool forced;
        bool blockAhead;
        bool jumps;
        bool turns;
    } cases[] = {
        {"patrolling, free above", Ranged::kPatrol, false, false, true, false},
        {"patrolling, blocked above", Ranged::kPatrol, false, true, false, true},
        {"forced", Ranged::kPatrol, true, false, false, true},
        {"waiting", Ranged::kWait, false, false, false, true},
        {"in a phase", Ranged::kBusy, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranged* robot = Add(Ranged::ForMap(300.0f, kFloorY - 16.0f));
        robot->todo = c.todo;
        robot->ForceChangeDir = c.forced;
        robot->changedirDelay = 0.0f;
        // A block from x 250 to 290 and y 60 to 68, placed near the rectangle handed to ChangeDir.
        TestBlock* above = c.blockAhead ? Block(250.0f, 60.0f, 40.0f, 8.0f) : nullptr;
        robot->ChangeDir({robot->box.x - 48.0f, robot->box.y - 16.0f, 48.0f, 12.0f});
        // A jump shows as jumpspeed -10 with the robot off the ground; a turn shows as dir 0, away
        // from the left.
        EXPECT_EQ(robot->jumpspeed == -10.0f && !robot->OnGround, c.jumps);
        EXPECT_EQ(robot->dir == 0, c.turns);
        EXPECT_FALSE(robot->ForceChangeDir && c.turns);
        // Patrol and wait set a turn delay of 2.0; in a phase, the delay stays at 0.
        EXPECT_EQ(robot->changedirDelay, c.todo == Ranged::kBusy ? 0.0f : 2.0f);
        // Zero health and a dead block retire this case's objects before the next one.
        robot->health = 0;
        if (above)
            above->alive = false;
    }
}

TEST_F(RangedTest, EverySmallRobotIsKnockedBackAndTheDashBlowTakesNoHealth) {
    struct Case {
        Monster* robot;
        int32_t hurtRow;
    } cases[] = {
        {Add(Ranged::ForMap(300.0f, kFloorY - 16.0f)), 5},
        {Add(StillRanged::ForMap(300.0f, kFloorY - 16.0f)), 5},
        {Add(MeleeBot::ForMap(300.0f, kFloorY - 16.0f)), 5},
        {Add(PyroBot::ForMap(300.0f, kFloorY - 16.0f)), 4},
    };
    for (const Case& c : cases) {
        // Each robot is hit once by a plain 1 and once by kDashBlow. Health is reset to 3 before
        // each hit.
        for (const int32_t amount : {1, Monster::kDashBlow}) {
            SCOPED_TRACE(std::to_string(c.robot->typeNumber) + " hit by " + std::to_string(amount));
            Monster& robot = *c.robot;
            robot.health = 3;
            robot.dir = 1;
            robot.Attacking = true;
            robot.NotifyDamage(nullptr, amount);
            const bool dash = amount == Monster::kDashBlow;
            EXPECT_FALSE(robot.Attacking);
            EXPECT_EQ(robot.todo, 5);
            EXPECT_EQ(robot.checkDelay, 5.0f);
            // Facing left, a plain hit gives jumpspeed -4 and damageY 1.5; the dash blow gives -8
            // and 6.5, and takes no health.
            EXPECT_EQ(robot.jumpspeed, dash ? -8.0f : -4.0f);
            EXPECT_EQ(robot.damageY, dash ? 6.5f : 1.5f);
            EXPECT_EQ(robot.sprY, c.hurtRow);
            EXPECT_EQ(robot.MaxFrames, 0);
            EXPECT_EQ(robot.health, dash ? 3 : 2);
            EXPECT_EQ(robot.blinkDuration >= 0.0f, !dash && robot.BlinkOnDamage);
            // Clears the flash, so the next hit's blinkDuration check starts from -1.
            robot.blinkDuration = -1.0f;
        }
    }
    // Facing right, the knock-back goes the other way; the brawler first
    // turns to whoever hit it.
    MeleeBot* brawler = static_cast<MeleeBot*>(cases[2].robot);
    // The brawler turns to face stand first (dir 0), which makes its damageY -1.5.
    brawler->NotifyDamage(stand, 1);
    EXPECT_EQ(brawler->dir, 0);
    EXPECT_EQ(brawler->damageY, -1.5f);
}

TEST_F(RangedTest, AKilledRobotBreaksInTwoHalvesAndItsHurtStateEnds) {
    Ranged* robot = Placed<Ranged>(300.0f);
    Ranged* hurt = Placed<Ranged>(200.0f);
    // Its health of 1 means this hit kills it.
    robot->NotifyDamage(stand, 1);
    EXPECT_TRUE(robot->IsDead());
    const std::vector<HalfDead*> halves = Live<HalfDead>();
    ASSERT_EQ(halves.size(), 2u);
    // Half 0 is column 1 and drifts right at 1.5; half 1 is column 0 and drifts left. Both rise at
    // -3 from the robot's x.
    EXPECT_EQ(halves[0]->column, 1);
    EXPECT_EQ(halves[0]->fallSpeed.x, 1.5f);
    EXPECT_EQ(halves[1]->column, 0);
    EXPECT_EQ(halves[1]->fallSpeed.x, -1.5f);
    for (const HalfDead* half : halves) {
        EXPECT_EQ(half->row, 0);
        EXPECT_FALSE(half->big);
        EXPECT_FALSE(half->explode);
        EXPECT_EQ(half->fallSpeed.y, -3.0f);
        EXPECT_EQ(half->box.x, robot->box.x);
    }
    // Health 5 lets it survive the hit and stay in its hurt state.
    hurt->health = 5;
    hurt->NotifyDamage(stand, 1);
    // Five units once the knock-back has slid out (eight updates).
    EXPECT_NEAR(Until(*this, hurt, Ranged::kPatrol), 58, 2);
}

TEST_F(RangedTest, AStandingShooterTurnsToTheHeroAndShootsWithinReachAtAnyHeight) {
    struct Case {
        float heroX, heroY;
        bool shoots;
    } cases[] = {
        {160.0f, 84.0f, true},   // 60 across, level
        {50.0f, -200.0f, true},  // 56 across, far above
        {174.0f, 84.0f, false},  // 70 across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        StillRanged* robot = Placed<StillRanged>(100.0f);
        const float x = robot->box.x;
        stand->box = {c.heroX, c.heroY, 16.0f, 16.0f};
        robot->AttackDelay = 0.0f;
        Frames(1);
        EXPECT_EQ(robot->todo == Ranged::kBusy && robot->phase == 1, c.shoots);
        // It faces dir 1 when the hero is left of its x, and dir 0 otherwise, whether or not it
        // shoots.
        EXPECT_EQ(robot->dir, c.heroX < x ? 1 : 0);
        Frames(30);
        // A standing shooter never leaves its x, even through 30 more updates.
        EXPECT_EQ(robot->box.x, x);
        robot->health = 0;
    }
    // After its star it rests for eight units before it may shoot again.
    StillRanged* robot = Placed<StillRanged>(100.0f);
    HeroAt(140.0f);
    robot->AttackDelay = 0.0f;
    ASSERT_GT(FramesUntil(200, [&] { return !Live<Shuriken>().empty(); }), 0);
    // Facing right, toward the hero at 140, its star flies at plus kStarSpeed.
    EXPECT_EQ(Live<Shuriken>()[0]->speed.x, robots::kStarSpeed);
    ASSERT_GT(FramesUntil(200, [&] { return robot->todo == Ranged::kPatrol; }), 0);
    // After the star, AttackDelay is set to 8.0.
    EXPECT_EQ(robot->AttackDelay, 8.0f);
}
