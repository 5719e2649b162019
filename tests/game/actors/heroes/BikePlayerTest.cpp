// The motorbike over tiny block layouts: the riding speed, the jump, the
// grace before it can crash, the crash, the one-pixel step, the leap off a
// ramp with the hand-over to the hero on foot, and what hurts it (nothing).
#include "engine/camera/Camera.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {
constexpr float kBikeFloorY = 100.0f;

class Bike : public HeroTest {
protected:
    Bike() { GameWide().bossChecks = false; }

    // The bike standing on a long floor, the current player.
    BikePlayer* BikeAt(float x, bool floor = true) {
        bike = FormOnFloor<BikePlayer>(x, floor);
        return bike;
    }
    // Frames until the bike has landed (it is made in the air).
    void Settle() {
        ASSERT_GT(FramesUntil(50, [&] { return bike->onGround; }), 0);
    }
    int LiveParticles() { return static_cast<int>(state->LiveParticles().size()); }
    // Ends every object, so that the next case starts on empty pools.
    void Clear() {
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i) {
            all.objects[i]->Kill();
            if (auto* block = dynamic_cast<TestBlock*>(all.objects[i]))
                block->alive = false;
        }
        state->poolManager.RebuildObjectList();
    }

    BikePlayer* bike = nullptr;
};
}  // namespace

TEST_F(Bike, IsMadeReadyToRide) {
    GameWide().floatStorage[BikePlayer::kSpeedStorage] = 3.0f;
    Camera::GetInstance().followOffset = {7, 7};
    BikePlayer made(10.0f, 20.0f);
    EXPECT_TRUE(SameRect(made.box, {10.0f, 20.0f, 16.0f, 24.0f}));
    EXPECT_EQ(made.health, 20);
    EXPECT_TRUE(made.solid);
    EXPECT_EQ(made.row, BikePlayer::kJumping);
    EXPECT_EQ(made.hitCooldown, 20.0f);
    EXPECT_EQ(GameWide().floatStorage[BikePlayer::kSpeedStorage], 14.0f);
    EXPECT_EQ(Camera::GetInstance().speed, 20.0f);
    EXPECT_EQ(Camera::GetInstance().followOffset.x, 0);
    EXPECT_TRUE(made.Is(TypeId<BikePlayer>()));
    EXPECT_TRUE(made.Is(TypeId<GenericPlayer>()));
    EXPECT_TRUE(made.canForceUpdate());
    const BikePlayer slot;
    EXPECT_TRUE(const_cast<BikePlayer&>(slot).IsDead());
}

// The current hero is updated wherever the view is; of the others only the
// bike, which rides on wherever the camera looks.
TEST_F(Bike, OnlyTheCurrentHeroAndTheBikeUpdateOutsideTheView) {
    Player* onFoot = HeroOnFloor();
    DogRobot* robot = FormOnFloor<DogRobot>(200.0f, false);
    BikePlayer* ride = BikeAt(300.0f, false);
    struct Case {
        GenericPlayer* current;
        bool onFoot, robot, ride;
    };
    const Case cases[] = {
        {onFoot, true, false, true},
        {robot, false, true, true},
        {ride, false, false, true},
        {nullptr, false, false, true},
    };
    for (const Case& c : cases) {
        SetCurrentPlayer(c.current);
        EXPECT_EQ(onFoot->canForceUpdate(), c.onFoot);
        EXPECT_EQ(robot->canForceUpdate(), c.robot);
        EXPECT_EQ(ride->canForceUpdate(), c.ride);
    }
}

TEST_F(Bike, RidesAtTheStoredSpeedAtOnce) {
    BikeAt(100.0f);
    Settle();
    struct Case {
        float speed;
    };
    for (const Case c : {Case{14.0f}, Case{7.0f}, Case{0.0f}, Case{20.0f}}) {
        SCOPED_TRACE(c.speed);
        GameWide().floatStorage[BikePlayer::kSpeedStorage] = c.speed;
        const float before = bike->box.x;
        Frames(10);
        EXPECT_NEAR(bike->box.x - before, c.speed * 10 * kDt, 0.01f);
        EXPECT_EQ(bike->lookDir, 0);
    }
}

TEST_F(Bike, JumpsOnlyFromTheGroundAndNotWhileLocked) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        BikeAt(100.0f + (locked ? 500.0f : 0.0f), !locked);
        Settle();
        bike->jumpLocked = locked;
        const float ground = bike->box.y;
        Press(kActionA, 0.3f);
        Frames(3);
        Release();
        if (locked) {
            EXPECT_TRUE(bike->onGround);
            EXPECT_NEAR(bike->box.y, ground, 0.1f);
            continue;
        }
        EXPECT_FALSE(bike->onGround);
        EXPECT_EQ(bike->row, BikePlayer::kJumping);
        EXPECT_LT(bike->box.y, ground - 3.0f);
        // It comes down and shows the landing row.
        ASSERT_GT(FramesUntil(200, [&] { return bike->onGround; }), 0);
        EXPECT_EQ(bike->row, BikePlayer::kLanding);
        bike->Kill();
    }
}

TEST_F(Bike, CannotCrashForTwentyUnitsThenAWallAheadWrecksIt) {
    BikeAt(100.0f);
    // A wall right ahead: the bike drives into it at once.
    Add(CollisionBlock(140.0f, kBikeFloorY - 16.0f));
    Add(CollisionBlock(140.0f, kBikeFloorY - 32.0f));
    Frames(190);
    EXPECT_FALSE(bike->IsDead()) << "still in its first 20 units";
    EXPECT_LT(bike->box.x + bike->box.w, 140.0f + 0.01f);
    EXPECT_EQ(LiveParticles(), 0);
    const int more = FramesUntil(30, [&] { return bike->IsDead(); });
    ASSERT_GT(more, 0);
    EXPECT_NEAR(static_cast<float>(190 + more) * kDt, 20.0f, 0.35f);
    // The rider's picture flies off, with three explosions.
    const std::vector<Particle*> effects = state->LiveParticles();
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_EQ(effects[0]->velocity.x, 8.0f);
    EXPECT_EQ(effects[0]->velocity.y, -4.0f);
    EXPECT_EQ(effects[0]->acceleration.y, 0.02f);
    // Dead, it stays dead and makes nothing more.
    Frames(5);
    EXPECT_EQ(bike->health, 0);
}

TEST_F(Bike, ClimbsAStepOfOnePixelButNotOfTwo) {
    for (const float height : {1.0f, 2.0f}) {
        SCOPED_TRACE(height);
        Block(-100.0f, kBikeFloorY, 4000.0f, 16.0f);
        Block(150.0f, kBikeFloorY - height, 200.0f, 16.0f + height);
        BikeAt(100.0f, false);
        bike->hitCooldown = 0.0f;
        Settle();
        const float ground = bike->box.y;
        const int frames = FramesUntil(100, [&] { return bike->box.x > 160.0f || bike->IsDead(); });
        ASSERT_GT(frames, 0);
        if (height == 1.0f) {
            EXPECT_FALSE(bike->IsDead());
            EXPECT_NEAR(bike->box.y, ground - 1.0f, 0.2f);
        } else {
            // Higher than a pixel, any solid thing ahead is a wall.
            EXPECT_TRUE(bike->IsDead());
            EXPECT_LT(bike->box.x + bike->box.w, 150.0f);
        }
        Clear();
    }
}

TEST_F(Bike, TheOpeningDrivesStraightThroughEverything) {
    BikeAt(100.0f, false);
    bike->autoDrive = 1;
    Block(120.0f, 0.0f, 16.0f, 400.0f);
    const float y = bike->box.y;
    Frames(30);
    EXPECT_NEAR(bike->box.x, 100.0f + 14.0f * 3.0f, 0.01f);
    EXPECT_EQ(bike->box.y, y);
    EXPECT_FALSE(bike->IsDead());
}

TEST_F(Bike, AFrozenBikeDoesNothing) {
    BikeAt(100.0f);
    bike->SetFreezee(true);
    const GenericRect<float> before = bike->box;
    Frames(20);
    EXPECT_TRUE(SameRect(bike->box, before));
    EXPECT_EQ(bike->hitCooldown, 20.0f);
}

TEST_F(Bike, TheCameraLeadOpensOnceOnTheGround) {
    BikeAt(100.0f);
    Settle();
    Frames(10);
    EXPECT_GT(Camera::GetInstance().followOffset.x, 0);
    EXPECT_LT(Camera::GetInstance().followOffset.x, 44);
    ASSERT_GT(FramesUntil(200, [&] { return bike->cameraSettled; }), 0);
    EXPECT_EQ(bike->cameraLead, 44.0f);
    EXPECT_EQ(Camera::GetInstance().followOffset.x, 44);
}

TEST_F(Bike, OnlyALifePickupReachesIt) {
    BikeAt(100.0f);
    struct Case {
        int amount;
        int difficulty;
        int health;  // after, from 5
        int lives;   // after, from 6
    };
    const Case cases[] = {
        {1, 1, 5, 6}, {999, 0, 5, 6}, {-5, 0, 5, 6}, {-98, 0, 5, 6}, {-99, 0, 20, 6}, {-9999, 1, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        bike->health = 5;
        GameWide().lives = 6;
        GameWide().difficulty = c.difficulty;
        bike->NotifyDamage(nullptr, c.amount);
        EXPECT_EQ(bike->health, c.health);
        EXPECT_EQ(GameWide().lives, c.lives);
    }
    GameWide().lives = 9;
    bike->NotifyDamage(nullptr, -99);
    EXPECT_EQ(GameWide().lives, 9);
}

TEST_F(Bike, TheLeapHandsOverToTheHeroAndTheEmptyBikeExplodes) {
    BikeAt(100.0f);
    Settle();
    bike->health = 13;
    bike->StartLeap();
    ASSERT_GT(FramesUntil(60, [&] { return bike->dismountState == BikePlayer::kHandOver; }), 0);
    EXPECT_EQ(GetCurrentPlayer(), bike);
    const GenericRect<float> at = bike->box;
    Frames(1);
    auto* hero = dynamic_cast<Player*>(GetCurrentPlayer());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->health, 13);
    EXPECT_TRUE(hero->forceWalking);
    EXPECT_EQ(hero->forceSpeed, 19.0f);
    EXPECT_EQ(hero->jumpSpeed, -23.0f);
    EXPECT_FALSE(hero->solid);
    EXPECT_TRUE(SameRect(hero->box, {at.x + 8.0f + 2.0f, at.y - 4.0f, 8.0f, 16.0f}));
    // His own update does not cut the leap short.
    Frames(1);
    EXPECT_NEAR(hero->jumpSpeed, -23.0f + 3.0f * kDt, 0.001f);
    EXPECT_NEAR(hero->box.x, at.x + 10.0f + 19.0f * kDt, 0.01f);
    EXPECT_EQ(bike->row, BikePlayer::kEmpty);
    EXPECT_FALSE(bike->solid);
    EXPECT_EQ(bike->dismountState, BikePlayer::kHeroGone);
    EXPECT_EQ(Camera::GetInstance().followOffset.x, static_cast<int>(bike->cameraLead));

    // The empty bike flies on, falls and explodes on the floor.
    ASSERT_GT(FramesUntil(400, [&] { return bike->IsDead(); }), 0);
    EXPECT_EQ(state->LiveParticles().size(), 3u);
    EXPECT_EQ(GetCurrentPlayer(), hero);
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(Bike, WithoutRoomForTheHeroTheBikeWaitsAndSaysSo) {
    BikeAt(100.0f);
    Settle();
    // Both places of the hero's pool are taken.
    Add(Player(1000.0f, 0.0f));
    Add(Player(1100.0f, 0.0f));
    bike->StartLeap();
    ASSERT_GT(FramesUntil(60, [&] { return bike->dismountState == BikePlayer::kHandOver; }), 0);
    LogCapture log;
    Frames(3);
    const std::string text = log.Take();
    EXPECT_EQ(CountOf(text, "fATAL ERROR."), 3u) << text;
    EXPECT_EQ(bike->dismountState, BikePlayer::kHandOver);
    EXPECT_EQ(GetCurrentPlayer(), bike);
    EXPECT_FALSE(bike->IsDead());
}
