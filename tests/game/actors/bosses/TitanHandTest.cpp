// The hand's two attacks in detail: the low sweep's reach and bite, the
// slam's aim, landing and shake, and the hand as a platform on its way
// back.
#include "engine/render/ScreenManager.h"
#include "tests/game/actors/bosses/TitanFixture.h"

using namespace tarn::test;

namespace {
using TitanHandTest = TitanTest;
}  // namespace

TEST_F(TitanHandTest, TheSweepLowersWaitsAndRunsFarLeftBitingByFour) {
    TitanBot* titan = ReadyTitan();
    TitanHand* hand = titan->hand;
    Force(titan, TitanBot::kAttackSweep);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kSweepWindUp; }, 200));
    EXPECT_EQ(hand->anchorX, 256);
    EXPECT_GE(hand->box.y, static_cast<float>(hand->baseY) + 16.0f);
    EXPECT_FALSE(hand->spiky);
    const int windUp = frame;
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kSweep; }, 100));
    EXPECT_EQ(frame - windUp, static_cast<int>(5.0f / kDt));
    EXPECT_TRUE(hand->spiky);
    EXPECT_EQ(hand->dmg, TitanHand::kSweepDamage);
    Step();
    EXPECT_EQ(hand->speed.x, -28.0f);
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kReturn; }, 100));
    EXPECT_LT(hand->box.x, 256.0f - 128.0f);
    EXPECT_FALSE(hand->spiky);
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kFollow; }, 400));
    // The hand gives the titan back its rest, and it chooses again.
    EXPECT_EQ(titan->phase, TitanBot::kWalkIn);
    Step();
    EXPECT_EQ(titan->phase, TitanBot::kChoose);
}

TEST_F(TitanHandTest, TheSlamAimsAtTheHeroLandsWithAShakeAndCarriesHimBack) {
    TitanBot* titan = ReadyTitan();
    TitanHand* hand = titan->hand;
    hero->box.x = 150.0f;
    Force(titan, TitanBot::kAttackSlam);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kAim; }, 200));
    EXPECT_LE(hand->box.y, titan->box.y + 3.0f);
    EXPECT_EQ(hand->targetX, 150);
    EXPECT_TRUE(hand->spiky);
    EXPECT_EQ(hand->dmg, TitanHand::kSlamDamage);
    const int aim = frame;
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kSlam; }, 100));
    EXPECT_EQ(frame - aim, static_cast<int>(4.0f / kDt));
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kRest; }, 200));
    // Down on the floor, over the aimed point (20 or more left of it once
    // it stopped moving sideways, or still short of it).
    EXPECT_NEAR(hand->box.y + hand->box.h, kFloorY, 0.5f);
    EXPECT_TRUE(hand->box.x <= 130.0f || hand->box.x > 130.0f - 13.0f * kDt);
    EXPECT_TRUE(ScreenManager::GetInstance().IsShaking());
    EXPECT_TRUE(titan->solid);

    // A hero standing on it while it rests and returns is carried: the hand
    // is solid only for a hero above it.
    hero->box = {hand->box.x + 8.0f, hand->box.y - 24.0f, 8.0f, 24.0f};
    Step();
    EXPECT_TRUE(hand->solid);
    EXPECT_FALSE(hand->spiky);
    hero->box.y = hand->box.y + 4.0f;
    Step();
    EXPECT_FALSE(hand->solid);
    hero->box = {20.0f, kFloorY - 24.0f, 8.0f, 24.0f};
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kReturn; }, 100));
    hero->box = {hand->box.x, hand->box.y - 24.0f, 8.0f, 24.0f};
    const float handX = hand->box.x;
    Step(2);
    EXPECT_TRUE(hand->solid);
    EXPECT_GT(hand->box.x, handX);
    EXPECT_FLOAT_EQ(hand->lastStep.x, 6.0f * kDt);
    hero->box = {20.0f, kFloorY - 24.0f, 8.0f, 24.0f};
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kFollow; }, 400));
    // The hand gives the titan back its rest, and it chooses again.
    EXPECT_EQ(titan->phase, TitanBot::kWalkIn);
    Step();
    EXPECT_EQ(titan->phase, TitanBot::kChoose);
}

// A hero on a ledge higher than the hand's rest: the slam lands on the
// ledge, and the hand comes back down to its rest height (rising from
// there it would never get back, and the titan would wait for it for ever).
TEST_F(TitanHandTest, TheSlamLandedOnALedgeComesDownToItsRest) {
    CollisionBlock* ledge = Add(CollisionBlock(100.0f, 150.0f));
    ledge->box = {100.0f, 150.0f, 190.0f, 16.0f};
    hero->box = {150.0f, 150.0f - 24.0f, 8.0f, 24.0f};
    TitanBot* titan = ReadyTitan();
    TitanHand* hand = titan->hand;
    Force(titan, TitanBot::kAttackSlam);
    titan->timer = 0.0f;
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kRest; }, 400));
    EXPECT_NEAR(hand->box.y + hand->box.h, 150.0f, 0.5f);
    ASSERT_LT(hand->box.y, static_cast<float>(hand->baseY));
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kReturn; }, 100));
    ASSERT_TRUE(Until([&] { return hand->state == TitanHand::kFollow; }, 400)) << "hand at y " << hand->box.y;
    EXPECT_NEAR(hand->box.y, static_cast<float>(hand->baseY), 1.0f);
    EXPECT_EQ(titan->phase, TitanBot::kWalkIn);
    Step();
    EXPECT_EQ(titan->phase, TitanBot::kChoose);
}

TEST_F(TitanHandTest, TheHandDiesWithTheTitanAndWaitsWithoutAHero) {
    TitanBot* titan = Titan();
    TitanHand* hand = titan->hand;
    SetCurrentPlayer(nullptr);
    const float x = hand->box.x;
    Step(4);
    EXPECT_EQ(hand->box.x, x);
    EXPECT_EQ(titan->phase, TitanBot::kWalkIn);
    SetCurrentPlayer(hero);
    titan->Kill();
    Step();
    EXPECT_TRUE(hand->IsDead());
}
