// The thrown star: its look by thrower, the boomerang's turn, the time it
// may spend off camera, and what each kind of star hits.
#include "tests/game/actors/heroes/RiderFixture.h"

using namespace tarn::test;

namespace {

// Throw builds a Shuriken and adds it in one call, so each test needs one line per star.
class ShurikenTest : public RiderTest {
protected:
    Shuriken* Throw(float x, float y, GenericPoint<float> speed, GameObject* thrower, int32_t turnX = -1,
                    bool explodes = false) {
        // turnX of -1 means no turn point, as the boomerang test shows when its turnX goes back to
        // -1 after the turn.
        return Add(Shuriken(x, y, speed, thrower, turnX, explodes));
    }
};

}  // namespace

// The thrower picks the kind of star. The rider gets a 12-pixel star and the mole ninja a 16-pixel
// one. Any other thrower, null included, gets a 5-pixel pellet whose box sits 8 lower (y 48) while
// its origin stays at 40.
TEST_F(ShurikenTest, TheLookFollowsTheThrower) {
    MountDemoPackages();
    RiderOnFloor();
    auto* ninja = Add(MoleNinja(300.0f, 20.0f));
    TestMonster* robot = Enemy(300.0f, 60.0f);
    struct Case {
        GameObject* thrower;
        float w, h, y;
        bool pellet;
        const char* sheet;
        int frames;
        float frameTime;
    } cases[] = {
        {rider, 12.0f, 12.0f, 40.0f, false, Shuriken::kHeroStar, 3, 0.8f},
        {ninja, 16.0f, 16.0f, 40.0f, false, Shuriken::kBossStar, 3, 2.0f},
        {robot, 5.0f, 5.0f, 48.0f, true, Shuriken::kPellet, 2, 1.0f},
        {nullptr, 5.0f, 5.0f, 48.0f, true, Shuriken::kPellet, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // The star is only constructed, never added, so these checks see just what the constructor
        // sets.
        const Shuriken star(50.0f, 40.0f, {1.0f, 0.0f}, c.thrower, -1, false);
        EXPECT_TRUE(star.sprite.IsLoaded());
        EXPECT_EQ(star.sprite.name, c.sheet);
        EXPECT_EQ(star.sprite.GetFrameCount(), c.frames);
        // The frame width times the frame count must equal the sheet width, so no partial frame is
        // left over.
        EXPECT_EQ(star.sprite.GetFrameWidth() * c.frames, star.sprite.GetWidth()) << "frames cut whole";
        EXPECT_EQ(star.box.w, c.w);
        EXPECT_EQ(star.box.h, c.h);
        EXPECT_EQ(star.box.y, c.y);
        EXPECT_EQ(star.pellet, c.pellet);
        EXPECT_EQ(star.sprite.GetFrameTime(), c.frameTime);
        EXPECT_EQ(star.origin.y, 40.0f);
        EXPECT_FALSE(star.dead);
        EXPECT_TRUE(star.dieOffScreen);
        // Every kind starts with 20 units of off-camera time. The off-camera test shows that the
        // rider's star still ends at once.
        EXPECT_EQ(star.offCameraTime, 20.0f);
    }
    EXPECT_TRUE(Shuriken().IsDead());
}

// The ninja is set to its boomerang behaviour with timer 50. The star goes right at 10 with its
// turn point at x 100. It slows before it turns, and the turn makes its launch speed negative. The
// ninja's timer stays at 50 until the catch.
TEST_F(ShurikenTest, ABoomerangSlowsTurnsAndIsCaughtAfterTheTurn) {
    // The mole stands a tile below its map position, waiting for its star.
    auto* ninja = Add(MoleNinja(20.0f, 24.0f));
    ninja->behaviorId = MoleNinja::kBoomerang;
    ninja->timer = 50.0f;
    ninja->effectVisible = true;
    Shuriken* star = Throw(40.0f, 40.0f, {10.0f, 0.0f}, ninja, 100);
    bool slowed = false;
    ASSERT_GT(FramesUntil(200, [&] {
                  slowed = slowed || (std::fabs(star->speed.x) < 10.0f && !star->turned);
                  return star->turned;
              }),
              0);
    EXPECT_TRUE(slowed);
    EXPECT_LT(star->launchSpeed.x, 0.0f);
    EXPECT_EQ(ninja->timer, 50.0f);
    // After the turn, turnX goes back to -1 and the star flies back at -10, by then more than 32
    // away from x 100.
    ASSERT_GT(FramesUntil(400, [&] { return star->turnX == -1; }), 0);
    EXPECT_EQ(star->speed.x, -10.0f);
    EXPECT_GT(std::fabs(star->box.x - 100.0f), 32.0f);
    // Back at the thrower, which catches it.
    ASSERT_GT(FramesUntil(400, [&] { return star->IsDead(); }), 0);
    // The catch clears the ninja's timer and hides its effect.
    EXPECT_EQ(ninja->timer, 0.0f);
    EXPECT_FALSE(ninja->effectVisible);
}

// Both stars start at x -40, off camera. The rider's ends after the first frame. The pellet lasts
// about 200 frames (20 units at 0.1), and one of those frames is already counted.
TEST_F(ShurikenTest, OffCameraTheHerosStarEndsAtOnceOthersAfterTwentyUnits) {
    RiderOnFloor();
    Shuriken* mine = Throw(-40.0f, 10.0f, {0.0f, 0.0f}, rider);
    Shuriken* pellet = Throw(-40.0f, 10.0f, {0.0f, 0.0f}, nullptr);
    Frames(1);
    EXPECT_TRUE(mine->IsDead());
    EXPECT_FALSE(pellet->IsDead());
    const int frames = FramesUntil(400, [&] { return pellet->IsDead(); });
    EXPECT_NEAR(frames, 199, 2);  // 20 units of 0.1, the first frame counted already
}

// The rider's star flies at y 60 through the block at x 80 to 84. It hits the robot once for 1 and
// bursts into one particle. The star at y 20 meets only the robot that cannot be damaged, so it
// flies on.
TEST_F(ShurikenTest, TheHerosStarHurtsAndBurstsOnEnemiesButNotOnBlocksOrTheHero) {
    RiderOnFloor(40.0f);
    TestMonster* robot = Enemy(120.0f, 60.0f);
    TestMonster* spared = Enemy(120.0f, 20.0f);
    spared->canBeDamaged = false;
    Block(80.0f, 55.0f, 4.0f, 30.0f);
    Shuriken* star = Throw(60.0f, 60.0f, {10.0f, 0.0f}, rider);
    Shuriken* over = Throw(60.0f, 20.0f, {10.0f, 0.0f}, rider);
    ASSERT_GT(FramesUntil(100, [&] { return star->IsDead(); }), 0);
    EXPECT_EQ(robot->hits, std::vector<int32_t>{1});
    EXPECT_GT(star->box.x, 100.0f);  // through the block
    EXPECT_EQ(state->LiveParticles().size(), 1u);
    // The hero's sword reaches as far as the star did.
    EXPECT_GT(rider->slash.x, 90.0f);
    // An enemy stars may not hurt lets them fly on.
    Frames(10);
    EXPECT_TRUE(spared->hits.empty());
    EXPECT_FALSE(over->IsDead());
    // The rider's own stars never cost it health.
    EXPECT_EQ(rider->health, Player::kMaxHealth);
}

// A robot's pellet passes through the hero for 2 and flies on without hurting its thrower.
// hurtTimer is cleared so the ninja's star can land at once for 4 more, 6 in all.
TEST_F(ShurikenTest, OtherStarsHurtOnlyTheHeroAndExplodeOnBlocksWhenAsked) {
    HeroOnFloor(100.0f);
    auto* ninja = Add(MoleNinja(300.0f, 20.0f));
    TestMonster* robot = Enemy(20.0f, 70.0f);
    // A pellet flies through the hero, hurting it by 2 (a boss's by 4).
    Shuriken* pellet = Throw(90.0f, 74.0f, {10.0f, 0.0f}, robot);
    ASSERT_GT(FramesUntil(20, [&] { return hero->health < Player::kMaxHealth; }), 0);
    EXPECT_EQ(hero->health, Player::kMaxHealth - 2);
    EXPECT_FALSE(pellet->IsDead());
    EXPECT_TRUE(robot->hits.empty());
    pellet->Kill();
    hero->hurtTimer = 0.0f;
    Throw(hero->box.x - 12.0f, hero->box.y - 4.0f, {10.0f, 0.0f}, ninja);
    ASSERT_GT(FramesUntil(20, [&] { return hero->health < Player::kMaxHealth - 2; }), 0);
    EXPECT_EQ(hero->health, Player::kMaxHealth - 6);

    // Both stars fly left from x 70 and are asked to explode. The ninja's star passes the platform
    // at 50 and stops at the block at 30 to 34. The pellet ignores the request.
    Block(30.0f, 0.0f, 4.0f, 40.0f);
    Add(PlataformBlock(50.0f, 0.0f, 0));
    Shuriken* blocked = Throw(70.0f, 10.0f, {-10.0f, 0.0f}, robot, -1, true);
    Shuriken* star = Throw(70.0f, 10.0f, {-10.0f, 0.0f}, ninja, -1, true);
    ASSERT_GT(FramesUntil(40, [&] { return star->IsDead(); }), 0);
    EXPECT_GT(star->box.x, 30.0f);  // stopped by the block, through the platform
    EXPECT_FALSE(blocked->IsDead());  // a pellet never explodes on blocks
}

// Neither a monster strike nor a null strike cuts the pellet. The hero's strike does not cut the
// ninja's star either, but it does cut the pellet.
TEST_F(ShurikenTest, OnlyTheHerosStrikeCutsAStar) {
    HeroOnFloor();
    auto* ninja = Add(MoleNinja(300.0f, 20.0f));
    Shuriken* pellet = Throw(60.0f, 20.0f, {10.0f, 0.0f}, nullptr);
    Shuriken* boomerang = Throw(60.0f, 20.0f, {10.0f, 0.0f}, ninja);
    pellet->NotifyDamage(ninja, 1);
    pellet->NotifyDamage(nullptr, 1);
    EXPECT_FALSE(pellet->IsDead());
    boomerang->NotifyDamage(hero, 1);
    EXPECT_FALSE(boomerang->IsDead());
    pellet->NotifyDamage(hero, 1);
    EXPECT_TRUE(pellet->IsDead());
    EXPECT_FLOAT_EQ(pellet->speed.x, 8.0f);
    EXPECT_EQ(state->LiveParticles().size(), 2u);
}
