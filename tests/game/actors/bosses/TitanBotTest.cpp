// The titan's course: its walk-in, the four attacks as chains of phases
// (the hand's states beside them), the volley's missiles, the laser, the
// titan without a hand, hits on and off its weak spot, and its sinking end.
#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/ScreenManager.h"
#include "tests/game/actors/bosses/TitanFixture.h"

using namespace tarn::test;

namespace {

// The values in the order they came, each once per run of equal values.
template <typename T>
void Note(std::vector<T>& seen, T value) {
    if (seen.empty() || seen.back() != value)
        seen.push_back(value);
}

using TitanBotTest = TitanTest;

}  // namespace

TEST_F(TitanBotTest, ItIsMadeAsAHoveringEnemyWithItsHandBelowItsTop) {
    TitanBot* titan = Titan();
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->box.x, kTitanX);
    EXPECT_EQ(titan->box.y, kTitanY - 6.0f);
    EXPECT_EQ(titan->box.w, 38.0f);
    EXPECT_EQ(titan->box.h, 112.0f);
    EXPECT_EQ(titan->health, 5);
    EXPECT_TRUE(titan->solid);
    EXPECT_FALSE(titan->spiky);
    EXPECT_EQ(titan->standX, 260);
    EXPECT_EQ(titan->sinkY, 250);
    EXPECT_EQ(titan->hasPerspective(), 999);
    TitanHand* hand = titan->hand;
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->titan, titan);
    EXPECT_EQ(hand->box.x, kTitanX);
    EXPECT_EQ(hand->box.y - titan->box.y, 61.0f);
    EXPECT_EQ(hand->box.w, 32.0f);
    EXPECT_EQ(hand->box.h, 24.0f);
    EXPECT_EQ(hand->hasPerspective(), 1000);
    EXPECT_FALSE(hand->solid);
    EXPECT_FALSE(hand->spiky);

    // It walks left at 2 per time unit and snaps to its stand once within a
    // pixel of it (here after 39 pixels), then waits 10 to choose.
    LogCapture log;
    const bool ready = Until([&] { return titan->phase == TitanBot::kChoose; }, 100);
    const std::string said = log.Take();
    EXPECT_TRUE(ready);
    EXPECT_EQ(frame, 39);
    EXPECT_EQ(titan->box.x, 260.0f);
    EXPECT_EQ(titan->timer, 10.0f);
    EXPECT_EQ(CountOf(said, "Boss ready"), 1u);
    // The hand has followed it, 4 pixels left of it.
    EXPECT_NEAR(hand->box.x, 256.0f, 0.01f);
}

TEST_F(TitanBotTest, EachAttackRunsItsPhasesAndEndsInTheNextChoice) {
    using H = TitanHand;
    using T = TitanBot;
    struct Case {
        int32_t attack;
        std::vector<int32_t> phases;
        std::vector<int32_t> handStates;
    };
    const Case cases[] = {
        {T::kAttackSweep, {T::kChoose, T::kHandSweep, T::kWalkIn, T::kChoose},
         {H::kFollow, H::kLower, H::kSweepWindUp, H::kSweep, H::kReturn, H::kFollow}},
        {T::kAttackSlam, {T::kChoose, T::kHandSlam, T::kWalkIn, T::kChoose},
         {H::kFollow, H::kRise, H::kAim, H::kSlam, H::kRest, H::kReturn, H::kFollow}},
        {T::kAttackVolley,
         {T::kChoose, T::kVolleyWindUp, T::kVolley, T::kVolleyRest, T::kVolleyEnd, T::kWalkIn, T::kChoose},
         {H::kFollow}},
        {T::kAttackLaser,
         {T::kChoose, T::kLaserWindUp, T::kLaserCharge, T::kBeam, T::kSweepLeft, T::kSweepBack, T::kLaserEnd,
          T::kWalkIn, T::kChoose},
         {H::kFollow}},
    };
    TitanBot* titan = ReadyTitan();
    TitanHand* hand = titan->hand;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        Force(titan, c.attack);
        titan->timer = 0.0f;
        std::vector<int32_t> phases = {titan->phase};
        std::vector<int32_t> states = {hand->state};
        bool left = false;
        for (int i = 0; i < 2000 && !(left && titan->phase == T::kChoose); ++i) {
            Step();
            left = left || titan->phase != T::kChoose;
            Note(phases, titan->phase);
            Note(states, hand->state);
        }
        EXPECT_EQ(phases, c.phases);
        EXPECT_EQ(states, c.handStates);
        // Every attack is followed by the full pause before the next.
        EXPECT_EQ(titan->timer, 10.0f);
        EXPECT_EQ(titan->box.x, 260.0f);
        EXPECT_NEAR(hand->box.y, static_cast<float>(hand->baseY), 2.0f);
    }
}

TEST_F(TitanBotTest, AVolleyDropsFiveLargeMissilesFurtherLeftEachTime) {
    TitanBot* titan = ReadyTitan();
    Force(titan, TitanBot::kAttackVolley);
    titan->timer = 0.0f;
    Step();
    ASSERT_EQ(titan->phase, TitanBot::kVolleyWindUp);
    const int start = frame;
    ASSERT_TRUE(Until([&] { return titan->phase == TitanBot::kVolleyRest; }, 200));
    EXPECT_EQ(titan->volleyCount, 5);
    Step(40);
    ASSERT_EQ(launches.size(), 5u);
    for (size_t n = 1; n <= launches.size(); ++n) {
        SCOPED_TRACE(n);
        const Launch& shot = launches[n - 1];
        // Wind-up 4.0, a launch every 4.0, each coming down 10.0 later.
        EXPECT_EQ(shot.frame - start, static_cast<int>((4.0f + 4.0f * static_cast<float>(n) + 10.0f) / kDt));
        EXPECT_EQ(shot.missile.at.x, 260.0f - 22.0f * static_cast<float>(n));
        EXPECT_EQ(shot.missile.at.y, static_cast<float>(static_cast<int>(shot.missile.at.y)));
        EXPECT_NEAR(shot.missile.at.y, titan->baseY - 45.0f, 3.0f);
        EXPECT_EQ(shot.missile.launcher, titan);
        EXPECT_EQ(shot.missile.target, hero);
        EXPECT_EQ(shot.missile.speed, 12.0f);
        EXPECT_EQ(shot.missile.turnRate, 0.0f);
        EXPECT_NEAR(shot.missile.angle, 1.5707963f, 1e-6f);
        EXPECT_TRUE(shot.missile.throughBlocks);
        EXPECT_TRUE(shot.missile.large);
    }
}

TEST_F(TitanBotTest, MissilesOfAKilledTitanAreNotMade) {
    TitanBot* titan = ReadyTitan();
    Force(titan, TitanBot::kAttackVolley);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return titan->volleyCount == 2; }, 200));
    // Ended as the level's restart ends it, and its slot taken again at once.
    titan->Kill();
    titan->hand->Kill();
    TitanBot* next = Titan();
    ASSERT_EQ(next, titan);
    Step(static_cast<int>(10.0f / kDt) + 1);
    EXPECT_TRUE(launches.empty());
}

TEST_F(TitanBotTest, TheLaserHurtsAHeroInItsBeamAndSweepsSixtyFivePixels) {
    TitanBot* titan = ReadyTitan();
    Force(titan, TitanBot::kAttackLaser);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return titan->phase == TitanBot::kBeam; }, 200));
    EXPECT_EQ(titan->sweepTargetX, 195);
    EXPECT_TRUE(hero->blows.empty());
    // The beam is turned by 135 degrees about its middle: a hero inside the
    // unturned rectangle's left end is missed, one at its middle is hit.
    hero->box = {titan->box.x - 79.0f, titan->box.y + 76.0f, 2.0f, 2.0f};
    Step();
    EXPECT_TRUE(hero->blows.empty());
    hero->box = {titan->box.x - 39.0f, titan->box.y + 74.0f, 8.0f, 8.0f};
    Step();
    ASSERT_EQ(hero->blows.size(), 1u);
    EXPECT_EQ(hero->blows.back(), std::make_pair(static_cast<GameObject*>(titan), 6));
    hero->box = {100.0f, kFloorY - 24.0f, 8.0f, 24.0f};
    float leftmost = titan->box.x;
    while (titan->phase != TitanBot::kLaserEnd && frame < 2000) {
        Step();
        leftmost = std::min(leftmost, titan->box.x);
    }
    EXPECT_LE(leftmost, 195.0f);
    EXPECT_GT(leftmost, 193.0f);
    EXPECT_GE(titan->box.x, 260.0f);
}

TEST_F(TitanBotTest, TheLaserSparksKeepTheDepthOfASpawnedEffect) {
    TitanBot* titan = ReadyTitan();
    Force(titan, TitanBot::kAttackLaser);
    titan->timer = 0.0f;
    // The beam's first update throws the first spark.
    ASSERT_TRUE(Until([&] { return titan->phase == TitanBot::kBeam; }, 200));
    const std::vector<Particle*> sparks = state->LiveParticles();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_GE(sparks[0]->box.x, titan->box.x - 85.0f);
    EXPECT_LE(sparks[0]->box.x, titan->box.x - 64.0f);
    EXPECT_EQ(sparks[0]->box.y, static_cast<float>(static_cast<int>(titan->baseY + 63.0f)));
    EXPECT_EQ(sparks[0]->depth, Particle::kSpawnedDepth);
}

TEST_F(TitanBotTest, OnlyTheHerosSwordOnTheWeakSpotHurts) {
    struct Case {
        const char* what;
        bool byHero;
        GenericRect<float> slashFromSpot;  // offset from the weak spot
        int32_t amount;
        int32_t health;
    };
    const Case cases[] = {
        {"sword on the spot", true, {0.0f, 0.0f, 4.0f, 4.0f}, 1, 4},
        {"sword touching its corner", true, {4.0f, 4.0f, 6.0f, 6.0f}, 1, 4},
        {"sword beside it", true, {5.0f, 0.0f, 6.0f, 6.0f}, 1, 5},
        {"sword on the body", true, {10.0f, 40.0f, 16.0f, 8.0f}, 1, 5},
        {"another source", false, {0.0f, 0.0f, 4.0f, 4.0f}, 1, 5},
        {"a dash blow", true, {0.0f, 0.0f, 4.0f, 4.0f}, 9999, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitanBot* titan = Titan();
        const GenericRect<float> spot = titan->WeakSpot();
        hero->slash = {spot.x + c.slashFromSpot.x, spot.y + c.slashFromSpot.y, c.slashFromSpot.w, c.slashFromSpot.h};
        titan->NotifyDamage(c.byHero ? static_cast<GameObject*>(hero) : titan->hand, c.amount);
        EXPECT_EQ(titan->health, c.health);
        EXPECT_EQ(titan->flashTimer > 0.0f, c.health < 5);
        titan->Kill();
        titan->hand->Kill();
    }
}

TEST_F(TitanBotTest, FiveStrikesSinkItAndItsEndCallsTheScript) {
    TitanBot* titan = ReadyTitan();
    TitanHand* hand = titan->hand;
    Force(titan, TitanBot::kAttackVolley);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return titan->volleyCount == 1; }, 200));
    for (int strike = 1; strike <= 5; ++strike) {
        hero->slash = titan->WeakSpot();
        titan->NotifyDamage(hero, 1);
        // Not drawn for 1.0 after a hit, but hit again at once.
        EXPECT_EQ(titan->flashTimer, 1.0f);
    }
    EXPECT_EQ(titan->health, TitanBot::kSinkingHealth);
    EXPECT_EQ(titan->phase, TitanBot::kDying);
    EXPECT_FALSE(titan->solid);
    EXPECT_TRUE(hero->freezee);
    EXPECT_FALSE(titan->IsDead());
    // Sinking, it takes no more hits.
    titan->NotifyDamage(hero, 1);
    EXPECT_EQ(titan->health, TitanBot::kSinkingHealth);

    Step();
    EXPECT_TRUE(hand->IsDead());
    EXPECT_EQ(titan->hand, nullptr);
    const float x0 = titan->box.x;
    const float base0 = titan->baseY;
    Camera::GetInstance().speed = 64.0f;
    int sinking = 1;
    while (!titan->IsDead() && sinking < 200) {
        Step();
        ++sinking;
    }
    // 156 pixels at 4 per time unit, drifting left 1 per time unit.
    EXPECT_EQ(sinking, static_cast<int>(39.0f / kDt));
    EXPECT_EQ(titan->health, 0);
    EXPECT_NEAR(titan->baseY, 250.0f, 1.0f);
    EXPECT_NEAR(x0 - titan->box.x, (250.0f - base0) / 4.0f, 1.0f);
    EXPECT_EQ(OpenTreeCalls(), 1);
    EXPECT_EQ(Camera::GetInstance().speed, 12.0f);
    EXPECT_TRUE(hero->offsetOnDash);
    EXPECT_TRUE(hero->freezee);
    // The missile launched before the last strike still came down.
    EXPECT_EQ(launches.size(), 1u);
}

namespace {
// One slot for hands: the second titan is made without one.
class HandlessTitanTest : public TitanTest {
protected:
    HandlessTitanTest() : TitanTest(1) {}
};
}  // namespace

TEST_F(HandlessTitanTest, ATitanWithoutAHandPassesOverTheHandAttacks) {
    TitanBot* first = Titan();
    ASSERT_NE(first->hand, nullptr);
    LogCapture log;
    TitanBot* titan = Titan();
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->hand, nullptr);
    EXPECT_NE(log.Take().find("TitanBot: no room for its hand"), std::string::npos);
    first->Kill();
    ASSERT_TRUE(Until([&] { return titan->phase == TitanBot::kChoose; }, 100));
    for (const int32_t attack : {TitanBot::kAttackSweep, TitanBot::kAttackSlam}) {
        SCOPED_TRACE(attack);
        for (int round = 0; round < 4; ++round) {
            Force(titan, attack);
            titan->phase = TitanBot::kChoose;
            titan->timer = 0.0f;
            Step();
            EXPECT_TRUE(titan->phase == TitanBot::kVolleyWindUp || titan->phase == TitanBot::kLaserWindUp)
                << titan->phase;
        }
    }
}

TEST_F(TitanBotTest, AHeroInsideTheTitanIsPushedLeftAndCarried) {
    TitanBot* titan = Titan();
    hero->box = {titan->box.x + 10.0f, titan->box.y + 40.0f, 8.0f, 24.0f};
    const float heroX = hero->box.x;
    const float titanX = titan->box.x;
    Step();
    // One pixel of push, and the titan's own step of 2 × dt.
    EXPECT_FLOAT_EQ(hero->box.x, heroX - 1.0f + (titan->box.x - titanX));
    EXPECT_FLOAT_EQ(titan->box.x - titanX, -1.0f);
}
