// A particle's own course: fading, its frame counter and loops, the five
// movement modes, turning and growing, and the freeze during some combos.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/effects/Particle.h"
#include "tests/objects/FakePlayContext.h"

namespace {

// A live particle without a picture: one frame, no frame counting.
Particle Live() {
    // A default particle counts as dead because frameCount is 0 and frame 0 is not below it; a
    // count of 1 makes it live, and without a sprite nothing counts frames.
    Particle particle;
    particle.frameCount = 1;
    return particle;
}

// A sprite that needs no texture: frames across, each lasting frameTime.
Sprite Frames(int frames, float frameTime) {
    return Sprite(TextureHandle(), "frames", frames, frameTime, 1, kTextureNearest);
}

// Updates until the particle dies; the time it took, or -1 past the limit.
float TimeToDeath(Particle& particle, float dt, float limit = 100.0f) {
    // Time is checked before each update, so an immortal particle gives up after passing the
    // limit: with dt 1 and limit 100 that is 101 updates, then −1.
    float time = 0.0f;
    while (!particle.IsDead()) {
        if (time > limit)
            return -1.0f;
        particle.Update(dt);
        time += dt;
    }
    return time;
}

}  // namespace

TEST(Particle, MadeByAPoolItIsDeadAndPlain) {
    Particle particle;
    EXPECT_TRUE(particle.IsDead());
    EXPECT_EQ(particle.typeNumber, TypeId<Particle>());
    EXPECT_EQ(particle.box.x, 0.0f);
    EXPECT_EQ(particle.box.y, 0.0f);
    EXPECT_EQ(particle.box.w, 1.0f);
    EXPECT_EQ(particle.box.h, 1.0f);
    // The default depth is 10000; hasPerspective below reports whatever depth holds.
    EXPECT_EQ(particle.depth, 10000);
    EXPECT_EQ(particle.alpha, 255.0f);
    EXPECT_EQ(particle.size, 1.0f);
    EXPECT_EQ(particle.frameCount, 0);
    EXPECT_EQ(particle.mode, kParticleStill);
    EXPECT_EQ(particle.frames, nullptr);
    EXPECT_FALSE(particle.hasSprite);
    EXPECT_FALSE(particle.moveFunction);
    // Updated wherever they are, drawn by depth, never forced into view.
    EXPECT_TRUE(particle.canForceUpdate());
    EXPECT_FALSE(particle.canForceRender());
    particle.depth = 77;
    EXPECT_EQ(particle.hasPerspective(), 77);
    EXPECT_TRUE(particle.Is(TypeId<Particle>()));
}

TEST(Particle, AliveOnlyBelowItsFrameEndAndWithAlphaInRange) {
    struct Case {
        int32_t frame;
        int32_t frameCount;
        float alpha;
        bool dead;
    };
    // Dead when frame reaches frameCount, or alpha is 0 or below, or above 255: 0.5 still lives,
    // 255.5 does not.
    const Case cases[] = {
        {0, 1, 255.0f, false}, {0, 1, 0.5f, false}, {1, 1, 255.0f, true},  {2, 1, 255.0f, true},
        {0, 1, 0.0f, true},    {0, 1, -1.0f, true}, {0, 1, 255.5f, true},  {0, 0, 255.0f, true},
    };
    for (const Case& c : cases) {
        Particle particle;
        particle.frame = c.frame;
        particle.frameCount = c.frameCount;
        particle.alpha = c.alpha;
        EXPECT_EQ(particle.IsDead(), c.dead) << c.frame << "/" << c.frameCount << " alpha " << c.alpha;
    }
    Particle killed = Live();
    // Kill zeroes both frameCount and alpha, so either death test catches it.
    killed.Kill();
    EXPECT_TRUE(killed.IsDead());
    EXPECT_EQ(killed.frameCount, 0);
    EXPECT_EQ(killed.alpha, 0.0f);
}

TEST(Particle, FadingToNothingTakesAlphaOverFade) {
    // Fade 10 from 255: 25.5 time units, whatever the steps; alpha never
    // goes below 0.
    for (float dt : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(dt);
        Particle particle = Live();
        particle.fade = 10.0f;
        float time = 0.0f;
        while (time + dt < 25.5f) {
            particle.Update(dt);
            time += dt;
            ASSERT_FALSE(particle.IsDead()) << time;
        }
        particle.Update(dt);
        EXPECT_TRUE(particle.IsDead());
        EXPECT_EQ(particle.alpha, 0.0f);
        particle.Update(dt);
        EXPECT_EQ(particle.alpha, 0.0f);
    }
    // No fade, no frame counting: it lives until it is killed.
    Particle still = Live();
    EXPECT_EQ(TimeToDeath(still, 1.0f), -1.0f);
}

TEST(Particle, LoopsRestartTheAnimationBeforeItEnds) {
    // Two frames of 1.0, counted with a period of 2.0: the animation ends
    // every 2 time units, and the particle at the end after the last loop.
    for (int loops : {0, 1, 2, 3}) {
        SCOPED_TRACE(loops);
        Particle particle;
        particle.sprite = Frames(2, 1.0f);
        particle.hasSprite = true;
        particle.frameCount = 2;
        particle.frameTime = particle.frameTimer = 2.0f;
        particle.loops = loops;
        EXPECT_FLOAT_EQ(TimeToDeath(particle, 0.5f), 2.0f * static_cast<float>(loops + 1));
        EXPECT_EQ(particle.loops, 0);
        EXPECT_EQ(particle.frame, particle.frameCount);
    }
}

TEST(Particle, TheFrameCounterAloneEndsAParticle) {
    // A sprite that never ends (no frame time): frames counted every 1.5
    // units, three of them, restarted once.
    Particle particle;
    // Zero frame time means the sprite never ends by itself, leaving the frame counter as the only
    // way to end.
    particle.sprite = Frames(1, 0.0f);
    particle.hasSprite = true;
    particle.frameCount = 3;
    particle.frameTime = particle.frameTimer = 1.5f;
    particle.loops = 1;
    particle.Update(1.5f);
    EXPECT_EQ(particle.frame, 1);
    EXPECT_EQ(particle.frameTimer, 1.5f);
    // The overshoot is dropped.
    particle.Update(2.0f);
    EXPECT_EQ(particle.frame, 2);
    // After the 2.0 step the timer is back to a full 1.5 rather than 1.5 − 0.5 = 1.0.
    EXPECT_EQ(particle.frameTimer, 1.5f);
    particle.Update(1.5f);
    // The third count passes the last frame; with one loop left it wraps to 0 and loops drops to
    // 0.
    EXPECT_EQ(particle.frame, 0);
    EXPECT_EQ(particle.loops, 0);
    // Three more counts of 1.5 run the frames out a second time: 4.5 units.
    EXPECT_FLOAT_EQ(TimeToDeath(particle, 1.5f), 4.5f);
}

// Acceleration is added to velocity once per update, not scaled by dt, then position moves by
// velocity × dt: (1, 2) + (0.5, −1) = (1.5, 1), so x = 10 + 1.5 × 2 = 13 and y = 20 + 1 × 2 = 22;
// the next update gives x speed 2 and x = 13 + 2 × 0.5 = 14.
TEST(Particle, LineModeAcceleratesOncePerUpdate) {
    Particle particle = Live();
    particle.box = {10.0f, 20.0f, 0.0f, 0.0f};
    particle.mode = kParticleLine;
    particle.velocity = {1.0f, 2.0f};
    particle.acceleration = {0.5f, -1.0f};
    particle.Update(2.0f);
    EXPECT_FLOAT_EQ(particle.velocity.x, 1.5f);
    EXPECT_FLOAT_EQ(particle.velocity.y, 1.0f);
    EXPECT_FLOAT_EQ(particle.box.x, 13.0f);
    EXPECT_FLOAT_EQ(particle.box.y, 22.0f);
    particle.Update(0.5f);
    EXPECT_FLOAT_EQ(particle.velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(particle.box.x, 14.0f);
}

TEST(Particle, FrictionModeStopsEachAxisAtZeroSpeed) {
    struct Case {
        GenericPoint<float> speed;
        GenericPoint<float> friction;
        std::vector<float> xSpeeds;  // after each update
        float xAccelAtEnd;
    };
    // Speed 3 with friction −1 reaches exactly 0 and stays there with its x acceleration zeroed;
    // 2.5 steps over 0 (0.5 to −0.5), so it keeps speeding up the other way with −1 left in place.
    const Case cases[] = {
        {{3.0f, 0.0f}, {-1.0f, -0.5f}, {2.0f, 1.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
        // Passing zero without touching it does not stop.
        {{2.5f, 0.0f}, {-1.0f, -0.5f}, {1.5f, 0.5f, -0.5f, -1.5f, -2.5f}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed.x);
        Particle particle = Live();
        particle.SetPatternMoveLineFriction(c.speed, c.friction);
        EXPECT_EQ(particle.mode, kParticleFriction);
        float x = 0.0f;
        for (size_t i = 0; i < c.xSpeeds.size(); ++i) {
            particle.Update(1.0f);
            x += c.xSpeeds[i];
            EXPECT_FLOAT_EQ(particle.velocity.x, c.xSpeeds[i]) << i;
            EXPECT_FLOAT_EQ(particle.box.x, x) << i;
            // The y speed is 0 from the start: stopped, acceleration and all.
            EXPECT_EQ(particle.velocity.y, 0.0f);
            EXPECT_EQ(particle.acceleration.y, 0.0f);
            EXPECT_EQ(particle.box.y, 0.0f);
        }
        EXPECT_EQ(particle.acceleration.x, c.xAccelAtEnd);
    }
}

TEST(Particle, FrictionModeStopsAnAxisThatIsNotANumber) {
    Particle particle = Live();
    // An infinite x speed is set to 0 and the box does not move; y goes 2 + 1 = 3.
    particle.SetPatternMoveLineFriction({INFINITY, 2.0f}, {0.0f, 1.0f});
    particle.Update(1.0f);
    EXPECT_EQ(particle.velocity.x, 0.0f);
    EXPECT_EQ(particle.box.x, 0.0f);
    EXPECT_EQ(particle.velocity.y, 3.0f);
}

TEST(Particle, CircleModeTurnsAroundTheOrigin) {
    Particle particle = Live();
    particle.origin = {10.0f, 20.0f};
    particle.value = 5.0f;
    particle.mode = kParticleCircle;
    particle.acceleration = {0.5f, 1.0f};
    // The angle lives in acceleration.y and grows by acceleration.x × dt: 1 + 0.5 × 2 = 2; the
    // position is the origin plus value times the cosine and sine of that new angle.
    particle.Update(2.0f);
    EXPECT_FLOAT_EQ(particle.acceleration.y, 2.0f);
    EXPECT_FLOAT_EQ(particle.box.x, std::cos(2.0f) * 5.0f + 10.0f);
    EXPECT_FLOAT_EQ(particle.box.y, std::sin(2.0f) * 5.0f + 20.0f);
    EXPECT_FLOAT_EQ(particle.acceleration.x, 0.5f);
}

TEST(Particle, FunctionModeHandsTheValueOver) {
    Particle particle = Live();
    particle.mode = kParticleFunction;
    particle.value = 1.0f;
    Particle* seen = nullptr;
    // value is passed by reference, so what the function writes stays on the particle: 1 × 3 = 3.
    particle.moveFunction = [&](Particle* self, float dt, float& value) {
        seen = self;
        self->box.x += dt;
        value *= 3.0f;
    };
    particle.Update(0.5f);
    EXPECT_EQ(seen, &particle);
    EXPECT_FLOAT_EQ(particle.box.x, 0.5f);
    EXPECT_FLOAT_EQ(particle.value, 3.0f);
}

TEST(Particle, ModesWithoutAMovementStayPut) {
    // Mode 3 without a function, mode 0 and unknown modes move nothing,
    // whatever the velocity says.
    for (int32_t mode : {int32_t{kParticleFunction}, int32_t{kParticleStill}, 5, -1}) {
        SCOPED_TRACE(mode);
        Particle particle = Live();
        particle.box = {7.0f, 8.0f, 0.0f, 0.0f};
        particle.mode = mode;
        particle.velocity = {3.0f, 4.0f};
        particle.acceleration = {1.0f, 1.0f};
        particle.Update(1.0f);
        EXPECT_EQ(particle.box.x, 7.0f);
        EXPECT_EQ(particle.box.y, 8.0f);
        // Velocity is untouched too: acceleration is not applied in these modes.
        EXPECT_EQ(particle.velocity.x, 3.0f);
    }
}

TEST(Particle, SpinAndGrowAreScaledByTime) {
    Particle particle = Live();
    particle.spin = 30.0f;
    particle.grow = -0.25f;
    // Spin and grow are scaled by dt over 0.5 + 1.5 = 2 units: angle 30 × 2 = 60, size 1 − 0.25 ×
    // 2 = 0.5.
    particle.Update(0.5f);
    particle.Update(1.5f);
    EXPECT_DOUBLE_EQ(particle.angle, 60.0);
    EXPECT_FLOAT_EQ(particle.size, 0.5f);
}

TEST(Particle, CombosThatPauseParticlesFreezeThem) {
    tarn::test::FakePlayContext play;
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        // One fake context serves both runs; Update reads its frozen flag each time.
        play.frozen = frozen;
        Particle particle;
        particle.sprite = Frames(4, 1.0f);
        particle.hasSprite = true;
        particle.frameCount = 4;
        particle.frameTime = particle.frameTimer = 1.0f;
        particle.fade = 10.0f;
        particle.spin = 1.0f;
        particle.mode = kParticleLine;
        particle.velocity = {1.0f, 0.0f};
        particle.Update(1.0f);
        // Frozen, nothing moves: position, fade, frame counter, sprite frame and turning all stay
        // as they were; unfrozen, x gains 1, alpha drops 10 × 1 to 245 and both frame counters
        // reach 1.
        if (frozen) {
            EXPECT_EQ(particle.box.x, 0.0f);
            EXPECT_EQ(particle.alpha, 255.0f);
            EXPECT_EQ(particle.frame, 0);
            EXPECT_EQ(particle.sprite.currentFrame.x, 0);
            EXPECT_EQ(particle.angle, 0.0);
        } else {
            EXPECT_EQ(particle.box.x, 1.0f);
            EXPECT_EQ(particle.alpha, 245.0f);
            EXPECT_EQ(particle.frame, 1);
            EXPECT_EQ(particle.sprite.currentFrame.x, 1);
        }
    }
}

TEST(Particle, CopiesCarryEveryPart) {
    Particle particle = Live();
    particle.sprite = Frames(3, 2.0f);
    particle.hasSprite = true;
    particle.loops = 4;
    particle.value = 2.5f;
    const TextureHandle frames[1];
    particle.frames = frames;
    particle.moveFunction = [](Particle* self, float, float&) { self->box.y += 1.0f; };
    Particle copy;
    // Assignment must bring over the sprite, the loops, the value, the frames pointer and the move
    // function.
    copy = particle;
    EXPECT_EQ(copy.loops, 4);
    EXPECT_EQ(copy.value, 2.5f);
    // The pointer is the same array, not a duplicated list.
    EXPECT_EQ(copy.frames, frames);
    EXPECT_EQ(copy.sprite.GetFrameCount(), 3);
    EXPECT_FALSE(copy.IsDead());
    // Switching the copy to function mode shows the move function came along: it adds 1 to y.
    copy.mode = kParticleFunction;
    copy.Update(1.0f);
    EXPECT_EQ(copy.box.y, 1.0f);
}
