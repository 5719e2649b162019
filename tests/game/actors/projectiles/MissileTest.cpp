// The homing missile: how it steers, when it stops steering and starts to
// meet blocks, who may cut it, and how it ends.
#include <cmath>
#include <numbers>

#include "game/actors/projectiles/Missile.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {

// Headings are read back in radians, so each expected angle in degrees is multiplied by this.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class MissileTest : public HeroTest {
protected:
    MissileTest() {
        // Registers a pool for Missile objects, sized 8, before any test adds one.
        state->poolManager.AddPool<Missile>(8);
        // A stand-in hero that stays where it is put and records its hits.
        stand = Enemy(600.0f, 600.0f);
        GameWide().currentPlayer = stand;
    }
    ~MissileTest() override { GameWide().currentPlayer = nullptr; }

    // A missile whose centre is (100, 100), heading right at the speed.
    Missile* Fire(GameObject* launcher, GameObject* target, float turnRate, float speed, float delay, float homing,
                  bool through = false) {
        // The corner (96, 96) with its centre at (100, 100) means an 8 by 8 box. The heading
        // starts at 0, which points right, and the last false picks the normal variant rather than
        // the large one.
        return Add(Missile(96, 96, launcher, target, {turnRate, speed}, 0.0f, delay, homing, through, false));
    }
    // A target whose box centre is the point.
    TestMonster* TargetAt(float cx, float cy) { return Enemy(cx - 8.0f, cy - 8.0f); }

    TestMonster* stand = nullptr;
};

}  // namespace

// With a turn rate of 10 a unit and one step of kDt, the heading moves 1 degree. A target below
// gives 1 degree, since y grows downward. A target above gives -1, wrapped to 359. A target
// exactly behind (a difference of 180) gives no turn, and so does a target while the launch delay
// still runs.
TEST_F(MissileTest, ItTurnsTowardsItsTargetOnlyAfterTheDelayAndKeepsItsHeadingWhenTheTargetIsOpposite) {
    struct Case {
        const char* what;
        float tx, ty;  // the target's centre
        float delay;
        float heading;  // degrees after one update, rate 10 a unit
    } cases[] = {
        {"below: clockwise", 100.0f, 300.0f, 0.0f, 1.0f},
        {"above: the other way", 100.0f, -100.0f, 0.0f, 359.0f},
        {"right behind it: difference 180", -100.0f, 100.0f, 0.0f, 0.0f},
        {"below, still in its launch delay", 100.0f, 300.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMonster* target = TargetAt(c.tx, c.ty);
        Missile* missile = Fire(boss, target, 10.0f, 0.0f, c.delay, 5.0f);
        missile->Update(kDt);
        EXPECT_NEAR(missile->heading, c.heading * kDegree, 1e-4f);
        // Both timers run down by one step even while the delay holds the heading; with a delay of
        // 0.5 it ends at 0.4.
        EXPECT_FLOAT_EQ(missile->homingTime, 5.0f - kDt);
        EXPECT_FLOAT_EQ(missile->launchDelay, c.delay - kDt);
        // Each case ends its missile and its target, so the next case starts with only fresh ones
        // alive.
        missile->Kill();
        target->health = 0;
    }
}

// The table pins the edges of each 45-degree row: 22 still gives row 2, and 23 already gives row
// 3. The smoke offsets mostly point against the heading, as at 0 (-8, 0) and 180 (8, 0).
TEST_F(MissileTest, TheSheetRowAndTheSmokeFollowTheHeading) {
    struct Case {
        int32_t degrees;
        int32_t row;
        float smokeX, smokeY;
    } cases[] = {
        {0, 2, -8.0f, 0.0f},   {22, 2, -8.0f, 0.0f}, {23, 3, -4.0f, -4.0f}, {90, 4, 0.0f, 0.0f},
        {135, 5, 4.0f, 0.0f},  {180, 6, 8.0f, 0.0f}, {225, 7, 4.0f, 4.0f},  {270, 0, 0.0f, 8.0f},
        {315, 1, -4.0f, 4.0f}, {350, 2, -8.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(Missile::RowForDegrees(c.degrees), c.row);
        EXPECT_EQ(Missile::SmokeOffsetForDegrees(c.degrees).x, c.smokeX);
        EXPECT_EQ(Missile::SmokeOffsetForDegrees(c.degrees).y, c.smokeY);
    }
    // Flying down, it shows the downward row and leaves one puff at once,
    // the next after five units.
    TestMonster* target = TargetAt(100.0f, 400.0f);
    // Heading 90 with a speed of 10 and no turn moves the box down by 10 × kDt = 1 per frame,
    // which the box.y check of 97 confirms.
    auto* missile = Add(Missile(96, 96, boss, target, {0.0f, 10.0f}, 90.0f * kDegree, 0.0f, 50.0f, true, false));
    Frames(1);
    EXPECT_EQ(missile->frameRow, 4);
    EXPECT_EQ(state->LiveParticles().size(), 1u);
    EXPECT_NEAR(missile->box.y, 97.0f, 1e-4f);
    EXPECT_NEAR(missile->box.x, 96.0f, 1e-4f);
    // A puff resets the timer to 5, and the same frame takes one step off it.
    EXPECT_FLOAT_EQ(missile->smokeTimer, 5.0f - kDt);
    // The next puff comes once 5 units have passed, about 50 frames of 0.1. The timer then jumps
    // back above 5 - 2·kDt.
    EXPECT_NEAR(FramesUntil(80, [&] { return missile->smokeTimer > 5.0f - 2.0f * kDt; }), 50, 1);
}

// The blocks span x 140 to 156, at y 80 to 120 and y 180 to 220. The first missile flies at y 96,
// into the first block, and its twin at y 196, into the second.
TEST_F(MissileTest, WithHomingTimeZeroItSteersOnceThenMeetsBlocks) {
    Block(140.0f, 80.0f, 16.0f, 40.0f);
    Block(140.0f, 180.0f, 16.0f, 40.0f);
    TestMonster* target = TargetAt(100.0f, 2000.0f);
    Missile* once = Fire(boss, target, 10.0f, 50.0f, 0.0f, 0.0f, true);
    // Its twin keeps homing (with no turn) and so passes through blocks.
    auto* through = Add(Missile(96, 196, boss, target, {0.0f, 50.0f}, 0.0f, 0.0f, 100.0f, true, false));
    // With a homing time of 0, the first update still turns the missile by 1 degree and keeps
    // pass-through on. The second update freezes the heading and turns pass-through off.
    Frames(1);
    EXPECT_NEAR(once->heading, 1.0f * kDegree, 1e-4f);
    EXPECT_TRUE(once->passThrough);
    Frames(1);
    EXPECT_NEAR(once->heading, 1.0f * kDegree, 1e-4f);
    EXPECT_FALSE(once->passThrough);
    // The missile must die before it reaches x 150, that is, inside the block's span.
    ASSERT_GT(FramesUntil(20, [&] { return once->IsDead(); }), 0);
    EXPECT_LT(once->box.x, 150.0f);
    EXPECT_FALSE(through->IsDead());
    Frames(5);
    // Still homing, the twin is past the block's far edge at 156 and alive.
    EXPECT_GT(through->box.x, 160.0f);
    EXPECT_FALSE(through->IsDead());
}

// The rules: the hero cuts a monster's missile, but not during its launch delay unless the strike
// has 0 force. The hero never cuts a boss's missile here, and other strikers never cut one. A null
// striker with 0 force cuts even a boss's missile in its delay. Each cut adds exactly one
// particle.
TEST_F(MissileTest, WhoMayCutIt) {
    TestMonster* robot = Enemy(300.0f, 300.0f);
    TestMonster* other = Enemy(320.0f, 300.0f);
    struct Case {
        const char* what;
        GameObject* launcher;
        float delay;
        GameObject* striker;
        int32_t amount;
        bool cut;
    } cases[] = {
        {"the hero, a monster's missile", robot, 0.0f, stand, 1, true},
        {"the hero, in the launch delay", robot, 2.0f, stand, 1, false},
        {"the hero with no force, in the delay", robot, 2.0f, stand, 0, true},
        {"the hero, a boss's missile", boss, 0.0f, stand, 1, false},
        {"another striker", robot, 0.0f, other, 1, false},
        {"itself, exploding", boss, 2.0f, nullptr, 0, true},
    };
    TestMonster* target = TargetAt(100.0f, 2000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Missile* missile = Fire(c.launcher, target, 0.0f, 0.0f, c.delay, 5.0f);
        const size_t before = state->LiveParticles().size();
        missile->NotifyDamage(c.striker, c.amount);
        EXPECT_EQ(missile->IsDead(), c.cut);
        EXPECT_EQ(state->LiveParticles().size(), before + (c.cut ? 1u : 0u));
        // The missile is ended whether or not it was cut, so the cases do not share live missiles.
        missile->Kill();
    }
}

// The hero's box (120, 90, 16, 16) lies in the path of a missile flying right from centre (100,
// 100) at 5 per frame, so the hit comes within 10 frames.
TEST_F(MissileTest, ItHurtsTheHeroItMeetsAndVanishesWhenItsTargetDies) {
    stand->box = {120.0f, 90.0f, 16.0f, 16.0f};
    TestMonster* target = TargetAt(100.0f, 2000.0f);
    Missile* hitting = Fire(boss, target, 0.0f, 50.0f, 0.0f, 50.0f, true);
    ASSERT_GT(FramesUntil(10, [&] { return hitting->IsDead(); }), 0);
    EXPECT_EQ(stand->hits, std::vector<int32_t>{Missile::kHeroDamage});
    EXPECT_EQ(state->LiveParticles().size(), 2u);  // its smoke and its explosion

    // Once its target's health is 0, the next update removes the missile without moving it and
    // without an explosion particle.
    TestMonster* doomed = TargetAt(100.0f, -2000.0f);
    Missile* orphan = Add(Missile(96, 400, boss, doomed, {0.0f, 10.0f}, 0.0f, 0.0f, 50.0f, true, false));
    doomed->health = 0;
    const size_t before = state->LiveParticles().size();
    Frames(1);
    EXPECT_TRUE(orphan->IsDead());
    EXPECT_EQ(state->LiveParticles().size(), before);
    EXPECT_EQ(orphan->box.x, 96.0f);  // removed before it moved
}

// The large variant has a turn rate of 30 but keeps heading 0. It moves 1 per frame (10 × 0.1), so
// after 5 frames it is at x 101, and it leaves no smoke.
TEST_F(MissileTest, TheLargeVariantKeepsItsHeadingAndLeavesNoSmoke) {
    TestMonster* target = TargetAt(100.0f, 400.0f);
    auto* large = Add(Missile(96, 96, boss, target, {30.0f, 10.0f}, 0.0f, 0.0f, 50.0f, true, true));
    EXPECT_EQ(large->box.w, 14.0f);
    EXPECT_EQ(large->box.h, 24.0f);
    EXPECT_EQ(large->frameRow, 1);
    EXPECT_EQ(large->maxDistance, 800.0f);
    EXPECT_FALSE(large->dieOffScreen);
    // Without an owner it may hurt anyone.
    EXPECT_EQ(large->owner, nullptr);
    EXPECT_TRUE(large->CanDamage(stand));
    Frames(5);
    EXPECT_EQ(large->heading, 0.0f);
    EXPECT_NEAR(large->box.x, 101.0f, 1e-4f);
    EXPECT_TRUE(state->LiveParticles().empty());
    // A default-constructed missile counts as dead.
    EXPECT_TRUE(Missile().IsDead());
}
