// The hero on a floor of real ice blocks: the slide that goes on after the
// controls are let go, the grace jump off an icy ledge, and the speed limit
// of the slide.
#include <ostream>
#include <string>

#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
class PlayerIce : public HeroTest {
protected:
    PlayerIce() { GameWide().bossChecks = false; }

    // A row of ice tiles whose top is at y 100, from x to x + 16 × tiles.
    void IceFloor(float x, int tiles) {
        for (int i = 0; i < tiles; ++i)
            ASSERT_NE(Add(SlipperyBlock(x + 16.0f * static_cast<float>(i), 100.0f)), nullptr);
    }
    static constexpr float kStandingY = 100.0f - 16.0f - 0.05f;
};

struct GraceCase {
    const char* what;
    int waited;  // frames in the air before A is pressed
    int32_t jumpCount;  // afterwards: 1 for a ground jump, 2 for the air jump
};

void PrintTo(const GraceCase& c, std::ostream* out) {
    *out << c.what;
}

class IceGrace : public PlayerIce, public testing::WithParamInterface<GraceCase> {};
}  // namespace

TEST_F(PlayerIce, OnIceTheSlideGoesOnAfterTheControlsAreLetGo) {
    IceFloor(0.0f, 20);
    Hero(40.0f, kStandingY);
    ASSERT_TRUE(hero->onGround);
    Press(kActionRight, 2.0f);
    Frames(20);
    Release();
    ASSERT_TRUE(hero->onGround);
    const float slide = hero->iceSpeed;
    ASSERT_GT(slide, 4.0f);

    // Let go: the hero slides on, slowing by 0.9 per time unit.
    float x = hero->box.x;
    float speed = slide;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        speed -= 0.9f * kDt;
        EXPECT_NEAR(hero->iceSpeed, speed, 1e-4f);
        EXPECT_NEAR(hero->box.x, x + speed * kDt, 1e-3f);
        x = hero->box.x;
    }
    // Down to 0.8 it stops at once, and stays.
    const int frames = FramesUntil(200, [&] { return hero->iceSpeed == 0.0f; });
    EXPECT_NEAR(frames, (speed - 0.8f) / (0.9f * kDt) + 1.0f, 1.0f);
    x = hero->box.x;
    Frames(5);
    EXPECT_EQ(hero->box.x, x);
    EXPECT_TRUE(hero->onGround);

    // On a plain floor the same run stops the frame it is let go.
    Block(400.0f, 100.0f, 200.0f, 16.0f);
    hero->box.x = 440.0f;
    Frames(3);
    Press(kActionRight, 2.0f);
    Frames(20);
    Release();
    x = hero->box.x;
    Frames(1);
    EXPECT_EQ(hero->box.x, x);
}

TEST_F(PlayerIce, FromAStandstillThePushIsTheSameBothWays) {
    IceFloor(0.0f, 20);
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        Hero(150.0f, kStandingY);
        // A new hero starts with some slide of its own: wait for rest.
        ASSERT_GT(FramesUntil(100, [&] { return hero->iceSpeed == 0.0f; }), 0);
        ASSERT_GT(hero->iceFrames, 0);
        // From rest the slide has no side: the first push is the stronger
        // one (0.45); from then on it goes along the slide (0.35).
        Press(sign > 0 ? kActionRight : kActionLeft, 2.0f);
        float expected = 0.0f;
        for (const float share : {0.45f, 0.35f, 0.35f}) {
            Frames(1);
            expected += 8.0f * kDt * share * static_cast<float>(sign);
            EXPECT_NEAR(hero->iceSpeed, expected, 1e-5f);
        }
        Release();
        hero->health = 0;
    }
}

TEST_P(IceGrace, SlidingOffAnIcyLedgeLeavesAGroundJumpForAQuarterUnit) {
    const GraceCase& c = GetParam();
    IceFloor(0.0f, 6);
    Hero(20.0f, kStandingY);
    Press(kActionRight, 100.0f);
    ASSERT_GT(FramesUntil(300, [&] { return !hero->onGround; }), 0);
    EXPECT_GT(hero->box.x, 96.0f);
    EXPECT_FLOAT_EQ(hero->jumpGrace, 0.25f);
    EXPECT_EQ(hero->jumpCount, 1);
    Frames(c.waited);
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(hero->jumpCount, c.jumpCount);
    EXPECT_EQ(hero->jumpGrace, -1.0f);
    EXPECT_EQ(hero->jumpSpeed, Player::kJumpSpeed + hero->gravity * kDt);
    // The ground jump keeps the air jump in hand.
    Frames(3);
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(hero->jumpCount, c.jumpCount + 1);
    EXPECT_EQ(hero->jumpSpeed == Player::kJumpSpeed + hero->gravity * kDt, c.jumpCount == 1);
}

// 0.25 units are two and a half frames of 0.1: the third frame is too late.
INSTANTIATE_TEST_SUITE_P(Waits, IceGrace,
                         testing::Values(GraceCase{"NextFrame", 0, 1}, GraceCase{"SecondFrame", 1, 1},
                                         GraceCase{"ThirdFrame", 2, 2}),
                         [](const testing::TestParamInfo<GraceCase>& info) { return std::string(info.param.what); });

TEST_F(PlayerIce, TheSlideNeverPassesFifteenEitherWay) {
    IceFloor(0.0f, 48);
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        // Held toward one side, the slide grows to the limit and stays there.
        Hero(384.0f, kStandingY);
        Press(sign > 0 ? kActionRight : kActionLeft, 100.0f);
        EXPECT_GT(FramesUntil(200, [&] { return hero->iceSpeed == 15.0f * sign; }), 20);
        Frames(10);
        EXPECT_EQ(hero->iceSpeed, 15.0f * sign);
        EXPECT_TRUE(hero->onGround);
        Release();
        hero->health = 0;

        // Blown onto the ice by a strong wind, without the controls: the
        // first frame on the ice starts from the landing speed, cut to the
        // limit.
        Hero(384.0f, 60.0f);
        ASSERT_FALSE(hero->onGround);
        float landing = 0.0f;
        for (int i = 0; i < 100 && hero->iceFrames == 0; ++i) {
            landing = hero->lastSpeedX;
            hero->SetWind(40.0f * sign);
            Frames(1);
        }
        ASSERT_EQ(hero->iceFrames, 1);
        EXPECT_GT(landing * sign, 15.0f);
        EXPECT_EQ(hero->iceSpeed, 15.0f * sign);
        Frames(1);
        EXPECT_FLOAT_EQ(hero->iceSpeed, (15.0f - 0.9f * kDt) * sign);
        hero->health = 0;
    }
}
