// The hero riding a moving platform: up, down and sideways he stays on it,
// standing every frame, carried by its step, walks along it and jumps off
// it as from the ground.
#include <ostream>
#include <string>

#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
struct RideCase {
    const char* what;
    GenericPoint<float> speed;
    bool landsBack;     // a jump straight up comes down on it again
    float gap = 0.05f;  // how far above its top the hero starts
};

void PrintTo(const RideCase& c, std::ostream* out) {
    *out << c.what;
}

class PlayerRide : public HeroTest, public testing::WithParamInterface<RideCase> {
protected:
    PlayerRide() { GameWide().bossChecks = false; }

    // How far the hero's feet are above the platform's top (negative: in
    // it), the platform taken where the hero last saw it: in a level the
    // platforms move after the hero.
    float Gap() const { return platform->previousBox.y - (hero->box.y + hero->box.h); }

    MovingBlock* platform = nullptr;
};
}  // namespace

TEST_P(PlayerRide, TheHeroStandsOnThePlatformWalksOnItAndJumpsOffItFromTheGround) {
    const RideCase& c = GetParam();
    // A 32 wide platform at (96, 100) far from anything it could meet; the
    // hero stands on its middle.
    platform = Add(MovingBlock(96.0f, 100.0f, c.speed, ""));
    ASSERT_NE(platform, nullptr);
    Hero(108.0f, 100.0f - 16.0f - c.gap);
    ASSERT_TRUE(hero->onGround);

    // Every frame: standing, in a ground pose, feet on the platform's top
    // and the same place along it, which stays solid under him.
    auto standing = [&](float along) {
        ASSERT_TRUE(hero->onGround);
        ASSERT_TRUE(hero->animRow == 0 || hero->animRow == 1) << hero->animRow;
        ASSERT_GE(Gap(), 0.0f);
        ASSERT_LT(Gap(), 0.5f);
        ASSERT_NEAR(hero->box.x - platform->previousBox.x, along, 0.05f);
        ASSERT_TRUE(platform->solid);
    };
    const float along = hero->box.x - platform->box.x;
    const float startY = platform->box.y;
    const float heroStartY = hero->box.y;
    for (int i = 1; i <= 100; ++i) {
        SCOPED_TRACE(i);
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(standing(along));
    }
    // It went its way once settled (ten updates, five of them while the
    // hero settled), the hero with it one step behind.
    const float went = c.speed.y * kDt * 95.0f;
    EXPECT_NEAR(platform->box.y - startY, went, 1e-3f);
    EXPECT_NEAR(hero->box.y - heroStartY, went - c.speed.y * kDt, 0.5f);

    // Walking along it goes at the running speed over it.
    Press(kActionRight, 1.0f);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(standing(along + 0.8f * static_cast<float>(i)));
    }
    Release();
    Frames(1);
    ASSERT_NO_FATAL_FAILURE(standing(along + 4.0f));

    // A jump from it is a ground jump: the air jump is still to come.
    Press(kActionA);
    Frames(1);
    EXPECT_FALSE(hero->onGround);
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_LT(hero->speed.y, -10.0f);
    Release();
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(hero->jumpCount, 2);
    Release();
    if (!c.landsBack)
        return;

    // Coming down on it, moving, he stands on it again.
    ASSERT_GT(FramesUntil(300, [&] { return hero->onGround; }), 0);
    const float landedAt = hero->box.x - platform->previousBox.x;
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(standing(landedAt));
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlayerRide,
                         testing::Values(RideCase{"Rising", {0.0f, -3.0f}, true},
                                         RideCase{"RisingFast", {0.0f, -8.0f}, true},
                                         RideCase{"Sinking", {0.0f, 3.0f}, true},
                                         RideCase{"SinkingFast", {0.0f, 8.0f}, true},
                                         // Feet a hair above the top: the steps added to both
                                         // round differently, frame after frame.
                                         RideCase{"RisingFromAHair", {0.0f, -3.0f}, true, 2e-5f},
                                         RideCase{"SinkingFromAHair", {0.0f, 3.0f}, true, 2e-5f},
                                         // Sideways it goes on beneath the hero in the air.
                                         RideCase{"Right", {5.0f, 0.0f}, false},
                                         RideCase{"Left", {-5.0f, 0.0f}, false}),
                         [](const testing::TestParamInfo<RideCase>& info) { return std::string(info.param.what); });
