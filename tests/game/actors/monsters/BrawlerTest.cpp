// The brawling robots: the punch and the turn of a robot facing away, and
// the flame robot's wind-up, flame and burn.
#include <gtest/gtest.h>

#include "tests/game/actors/monsters/RobotFixture.h"

using namespace tarn::test;

namespace {
using BrawlerTest = RobotTest;
}  // namespace

TEST_F(BrawlerTest, ABrawlerPunchesAHeroItFacesAndTurnsToOneBehindIt) {
    struct Case {
        const char* what;
        int32_t dir;
        float heroX;   // the brawler's box starts at 100
        bool windsUp;  // else it turns
    } cases[] = {
        {"facing the hero, 16 away", 1, 82.0f, true},
        {"facing away, 16 away", 0, 82.0f, false},
        {"facing away, within 14", 0, 92.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeleeBot* robot = Placed<MeleeBot>(100.0f);
        robot->box.x = 100.0f;
        HeroAt(c.heroX);
        robot->dir = c.dir;
        robot->seeTimer = 5.0f;  // it does not look around now
        robot->AttackDelay = 0.0f;
        Frames(1);
        EXPECT_EQ(robot->todo == Monster::kWindUp, c.windsUp);
        if (!c.windsUp) {
            EXPECT_EQ(robot->dir, 1 - c.dir);
            EXPECT_NEAR(robot->changedirDelay, 20.0f - kDt, 1e-4f);  // counted once already
        }
        robot->health = 0;
    }
    // The punch lands on its second frame.
    MeleeBot* robot = Placed<MeleeBot>(100.0f);
    robot->box.x = 100.0f;
    HeroAt(82.0f);
    robot->AttackDelay = 0.0f;
    stand->hits.clear();
    ASSERT_GT(FramesUntil(100, [&] { return !stand->hits.empty(); }), 0);
    EXPECT_EQ(robot->sprY, 3);
    EXPECT_EQ(robot->sprX, 1);
    EXPECT_EQ(stand->hits[0], MeleeBot::kPunchDamage);
    EXPECT_EQ(robot->todo, MeleeBot::kAfterPunch);
    ASSERT_GT(FramesUntil(100, [&] { return !robot->Attacking; }), 0);
    EXPECT_EQ(robot->sprY, 0);
    EXPECT_NEAR(robot->AttackDelay, 2.0f, 2.0f * kDt);  // counted only while it walks
}

TEST_F(BrawlerTest, AChasingBrawlerSeesTheHeroAndWalksTowardsHim) {
    MeleeBot* robot = Placed<MeleeBot>(100.0f);
    robot->dir = 0;
    HeroAt(50.0f);
    const float x = robot->box.x;
    Frames(1);
    EXPECT_EQ(robot->dir, 1);
    EXPECT_EQ(robot->seeTimer, robots::kSightCooldown);
    Frames(5);
    EXPECT_LT(robot->box.x, x - 2.0f);
}

TEST_F(BrawlerTest, TheFlameRobotWindsUpFiveTimesThenBurnsTheHeroInItsFlame) {
    PyroBot* robot = Placed<PyroBot>(100.0f);
    robot->box.x = 100.0f;
    HeroAt(80.0f);
    robot->AttackDelay = 0.0f;
    stand->hits.clear();
    Frames(1);
    ASSERT_EQ(robot->todo, Monster::kWindUp);
    EXPECT_EQ(robot->flameCount, 0.0f);
    const int lit = FramesUntil(100, [&] { return robot->Attacking; });
    EXPECT_NEAR(lit, 54, 2);  // six wraps of 0.9
    EXPECT_EQ(robot->flameCount, PyroBot::kFlameStart);
    EXPECT_EQ(robot->sprY, 3);
    // It burns from the flame's first update on, every update.
    EXPECT_EQ(stand->hits, std::vector<int32_t>{PyroBot::kFlameDamage});
    Frames(1);
    EXPECT_EQ(stand->hits.size(), 2u);
    const int out = FramesUntil(200, [&] { return !robot->Attacking; });
    EXPECT_NEAR(out, 100, 3);
    EXPECT_EQ(robot->todo, PyroBot::kWalk);
    EXPECT_GE(robot->flameCount, PyroBot::kFlameEnd);
    EXPECT_EQ(robot->fxsprY, 1);
    // The hero stepped back out of the flame: no more burns.
    const size_t burns = stand->hits.size();
    EXPECT_GT(burns, 50u);
    HeroAt(10.0f);
    Frames(20);
    EXPECT_EQ(stand->hits.size(), burns);
}

TEST_F(BrawlerTest, TheFlameRobotTurnsAtTheEndOfItsLedge) {
    Block(300.0f, 60.0f, 40.0f, 16.0f);
    PyroBot* robot = Add(PyroBot::ForMap(310.0f, 60.0f - 16.0f + 4.0f));
    robot->dir = 0;
    Frames(200);
    EXPECT_GE(robot->box.x, 290.0f);
    EXPECT_LE(robot->box.x, 340.0f);
    EXPECT_LT(robot->box.y, 60.0f);
}
