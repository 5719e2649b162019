// The robot form over tiny block layouts: the walk-in, walking, the one
// air dash per jump (sideways and upwards), nothing hurting it, climbing
// out (with the block left behind) and riding belts and platforms.
#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/HeroCamera.h"
#include "tests/game/actors/heroes/HeroFixture.h"

using namespace tarn::test;

namespace {
constexpr float kDogFloorY = 100.0f;

class Robot : public HeroTest {
protected:
    Robot() { GameWide().bossChecks = false; }

    // The robot on a long floor, the current player; past its walk-in
    // unless asked, and having landed once (so its air dash is ready).
    DogRobot* RobotAt(float x, bool walkIn = false) {
        robot = FormOnFloor<DogRobot>(x);
        if (!walkIn) {
            robot->intro = false;
            robot->row = DogRobot::kStill;
            robot->frameCount = 1;
            robot->onGround = false;
            EXPECT_GT(FramesUntil(20, [&] { return robot->onGround; }), 0);
        }
        return robot;
    }
    // Jumps and runs frames until the robot is well up in the air.
    void JumpUp() {
        Press(kActionA);
        Frames(3);
        Release();
        ASSERT_FALSE(robot->onGround);
    }

    DogRobot* robot = nullptr;
};
}  // namespace

TEST_F(Robot, IsMadeWalkingIn) {
    herocamera::SetSpeed(3.0f);
    DogRobot made(10.0f, 20.0f);
    EXPECT_TRUE(SameRect(made.box, {10.0f, 20.0f, 12.0f, 24.0f}));
    EXPECT_EQ(made.health, 20);
    EXPECT_TRUE(made.intro);
    EXPECT_EQ(made.row, DogRobot::kWalkIn);
    EXPECT_FALSE(made.canAirDash);
    EXPECT_EQ(herocamera::GetSpeed(), 20.0f);
    EXPECT_TRUE(made.Is(TypeId<GenericPlayer>()));
    made.Shutdown();
    EXPECT_TRUE(made.IsDead());
}

TEST_F(Robot, WalksInOnItsOwnUntilTheRowEnds) {
    RobotAt(100.0f, true);
    // Input is ignored while it walks in.
    Press(kActionLeft, 100.0f);
    const int frames = FramesUntil(300, [&] { return !robot->intro; });
    ASSERT_GT(frames, 0);
    // 8 units holding the frame, then three frames of 1.4.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 8.0f + 3 * 1.4f, 0.5f);
    EXPECT_NEAR(robot->box.x, 100.0f + 14.0f * static_cast<float>(frames) * kDt, 3.0f);
    EXPECT_EQ(herocamera::GetSpeed(), 32.0f);
    // It settles the last bit onto the ground and stands.
    ASSERT_GT(FramesUntil(10, [&] { return robot->onGround && robot->row == DogRobot::kStill; }), 0);
    // Then it walks by the controls.
    const float x = robot->box.x;
    Frames(10);
    EXPECT_NEAR(robot->box.x, x - 8.0f, 0.01f);
    EXPECT_EQ(robot->lookDir, 1);
}

TEST_F(Robot, TheWalkInStopsAtAWall) {
    RobotAt(100.0f, true);
    Block(130.0f, 0.0f, 16.0f, kDogFloorY);
    Frames(60);
    EXPECT_LE(robot->box.x + robot->box.w, 130.0f);
    EXPECT_GT(robot->box.x + robot->box.w, 128.0f);
}

TEST_F(Robot, NothingHurtsIt) {
    RobotAt(100.0f);
    for (const int amount : {1, 129, 1999, 9999, -5, -9999}) {
        robot->NotifyDamage(nullptr, amount);
        EXPECT_EQ(robot->health, 20) << amount;
    }
}

TEST_F(Robot, OneSidewaysAirDashPerJump) {
    RobotAt(100.0f);
    ASSERT_TRUE(robot->canAirDash);
    JumpUp();
    Press(kActionRight, 100.0f);
    Press(kActionA);
    Frames(1);
    EXPECT_FALSE(robot->canAirDash);
    EXPECT_EQ(robot->row, DogRobot::kAirDash);
    EXPECT_EQ(robot->dashSpeed.x, 19.0f);
    // It keeps the dash speed for 3.3 units and does not fall meanwhile.
    const GenericRect<float> start = robot->box;
    Frames(20);
    EXPECT_NEAR(robot->box.x - start.x, 19.0f * 2.0f, 0.01f);
    EXPECT_EQ(robot->box.y, start.y);
    // A second press in the same jump does nothing.
    const float left = robot->dashTime;
    Press(kActionA);
    Frames(1);
    EXPECT_NEAR(robot->dashTime, left - kDt, 0.001f);
    ASSERT_GT(FramesUntil(200, [&] { return robot->onGround; }), 0);
    EXPECT_TRUE(robot->canAirDash);
    EXPECT_EQ(robot->dashSpeed.x, 0.0f);
}

TEST_F(Robot, ASidewaysDashEndsAtAWall) {
    RobotAt(100.0f);
    Block(140.0f, 0.0f, 16.0f, kDogFloorY);
    JumpUp();
    Press(kActionRight, 100.0f);
    Press(kActionA);
    Frames(1);
    ASSERT_GT(robot->dashTime, 0.0f);
    ASSERT_GT(FramesUntil(20, [&] { return robot->dashTime == 0.0f; }), 0);
    EXPECT_LE(robot->box.x + robot->box.w, 140.0f);
}

TEST_F(Robot, TheUpwardDashStartsAtSixteenAndSlows) {
    RobotAt(100.0f);
    JumpUp();
    Press(kActionA);
    Frames(1);
    EXPECT_EQ(robot->fxRow, 2);
    EXPECT_NEAR(robot->dashSpeed.y, -16.0f + 2.5f * kDt, 0.001f);
    float y = robot->box.y;
    Frames(1);
    EXPECT_NEAR(robot->box.y - y, (-16.0f + 2.0f * 2.5f * kDt) * kDt, 0.001f);
    const int slowed = FramesUntil(100, [&] { return robot->dashSpeed.y >= 0.0f; });
    EXPECT_NEAR(static_cast<float>(slowed) * kDt, 16.0f / 2.5f - 2.0f * kDt, 3.0f * kDt);
    ASSERT_GT(FramesUntil(300, [&] { return robot->onGround; }), 0);
    EXPECT_TRUE(robot->canAirDash);
}

TEST_F(Robot, ClimbingOutLeavesTheHeroAndABlockThatWaits) {
    RobotAt(100.0f);
    robot->health = 7;
    const GenericRect<float> at = robot->box;
    Press(kActionDown, 100.0f);
    Press(kActionA);
    Frames(1);
    auto* hero = dynamic_cast<Player*>(GetCurrentPlayer());
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(robot->IsDead());
    EXPECT_EQ(hero->health, 7);
    EXPECT_EQ(hero->jumpSpeed, -18.0f);
    EXPECT_FALSE(hero->freezee);
    EXPECT_TRUE(SameRect(hero->box, {at.x + 2.0f, at.y - 5.0f, 8.0f, 16.0f}));
    QuickTimeEventBlock* left = nullptr;
    const ObjectList all = state->poolManager.GetObjects(-1);
    for (int32_t i = 0; i < all.count; ++i)
        if (all.objects[i]->typeNumber == TypeId<QuickTimeEventBlock>() && !all.objects[i]->IsDead())
            left = static_cast<QuickTimeEventBlock*>(all.objects[i]);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->name, "robot");
    EXPECT_EQ(left->startDelay, 10.0f);
    EXPECT_EQ(left->box.x, static_cast<float>(static_cast<int>(at.x)));
    EXPECT_TRUE(left->falls);
}

TEST_F(Robot, ClimbingOutIsTheHerosOwnJump) {
    // Held, A carries him up the whole hop; let go at once, his short-hop
    // rule cuts it as it cuts any jump of his.
    struct Case {
        float holdA;
        float minRise, maxRise;
    };
    const Case cases[] = {{kDt / 2.0f, 1.0f, 4.0f}, {100.0f, 45.0f, 60.0f}};
    float x = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdA);
        RobotAt(x);
        Press(kActionDown, kDt / 2.0f);
        Press(kActionA, c.holdA);
        Frames(1);
        auto* hero = dynamic_cast<Player*>(GetCurrentPlayer());
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->forcedJump);
        const float start = hero->box.y;
        float top = start;
        for (int i = 0; i < 80; ++i) {
            Frames(1);
            top = std::min(top, hero->box.y);
        }
        EXPECT_GE(start - top, c.minRise);
        EXPECT_LE(start - top, c.maxRise);
        Release();
        hero->Kill();
        x += 400.0f;
    }
}

TEST_F(Robot, WithoutRoomForTheHeroTheRobotStays) {
    RobotAt(100.0f);
    Add(Player(1000.0f, 0.0f));
    Add(Player(1100.0f, 0.0f));
    Press(kActionDown, 100.0f);
    Press(kActionA);
    Frames(1);
    EXPECT_FALSE(robot->IsDead());
    EXPECT_EQ(GetCurrentPlayer(), robot);
}

TEST_F(Robot, RidesBeltsAndPlatformsUnlessBlocked) {
    RobotAt(100.0f);
    ConveyourBelt belt(0.0f, 0.0f, 0, true);
    belt.step = {2.0f, 0.0f};
    MovingBlock platform(0.0f, 0.0f, {1.0f, 0.0f}, "");
    platform.step = {1.25f, 0.0f};
    const float x = robot->box.x;
    robot->NotifyCollision(&belt);
    EXPECT_NEAR(robot->box.x, x + 2.0f, 0.001f);
    robot->NotifyCollision(&platform);
    EXPECT_NEAR(robot->box.x, x + 3.25f, 0.001f);
    EXPECT_NEAR(platform.data[1], robot->box.x - std::trunc(robot->box.x), 0.001f);
    // A wall right where the step would take it holds it back.
    Block(robot->box.x + robot->box.w + 1.0f, 0.0f, 16.0f, kDogFloorY);
    robot->NotifyCollision(&belt);
    EXPECT_NEAR(robot->box.x, x + 3.25f, 0.001f);
    robot->NotifyCollision(nullptr);
}
