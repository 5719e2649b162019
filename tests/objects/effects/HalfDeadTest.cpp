// Death fragments: how they fall, when they burst and where their
// explosions go, which of them boom, and how they are drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/StartFlags.h"
#include "engine/util/Random.h"
#include "objects/effects/HalfDead.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {

class HalfDeadTest : public testing::Test {
protected:
    explicit HalfDeadTest(uint32_t flags = kWindowOnly) : engine(flags) {
        MountGameSheets();
        OpenCamera();
        state->poolManager.AddPool<HalfDead>(40);
        Enter(state);
    }
    HalfDead* Pooled(const HalfDead& prototype) {
        return static_cast<HalfDead*>(state->poolManager.Create<HalfDead>(prototype));
    }
    EngineHarness engine;
    EffectState* state = new EffectState();
};

class HalfDeadSound : public HalfDeadTest {
protected:
    HalfDeadSound() : HalfDeadTest(kWindowOnly | kStartAudio) { MountGameSounds(); }
    // The booms playing now.
    size_t Booms() {
        size_t count = 0;
        const ALuint boom = BufferOf(*state, HalfDead::kBoom);
        for (ALuint buffer : PlayingBuffers())
            count += buffer != 0 && buffer == boom;
        return count;
    }
};

// Runs the fragment's own update until the time has passed; returns the
// number of particles it left.
size_t UpdateFor(HalfDead& fragment, EffectState& state, float time, float dt = 0.5f) {
    for (float t = 0.0f; t < time; t += dt)
        fragment.Update(dt);
    return state.LiveParticles().size();
}
}  // namespace

TEST_F(HalfDeadTest, AFragmentStartsWithItsLife) {
    const HalfDead small(100.0f, 50.0f, {1.5f, -3.0f}, 2, 1, false, true, 4);
    EXPECT_EQ(small.typeNumber, TypeId<HalfDead>());
    EXPECT_EQ(small.box.x, 100.0f);
    EXPECT_EQ(small.box.y, 50.0f);
    EXPECT_EQ(small.box.w, 0.0f);
    EXPECT_EQ(small.box.h, 0.0f);
    EXPECT_FALSE(small.solid);
    EXPECT_EQ(small.life, 10.0f);
    EXPECT_EQ(small.burstTimer, 2.0f);
    EXPECT_EQ(small.burstCount, 0);
    EXPECT_EQ(small.row, 2);
    EXPECT_EQ(small.column, 1);
    EXPECT_TRUE(small.explode);
    EXPECT_EQ(small.xOffset, 4);
    EXPECT_EQ(small.sprite.name, HalfDead::kSheet);
    EXPECT_TRUE(small.sprite.IsLoaded());
    const HalfDead big(0.0f, 0.0f, {0.0f, 0.0f}, 0, 0, true, false, 0);
    EXPECT_EQ(big.sprite.name, HalfDead::kBigSheet);
    EXPECT_EQ(big.FragmentWidth(), 32);
    EXPECT_EQ(small.FragmentWidth(), 16);

    HalfDead fresh;
    EXPECT_TRUE(fresh.IsDead());
    EXPECT_EQ(fresh.typeNumber, TypeId<HalfDead>());
    EXPECT_TRUE(fresh.canForceUpdate());
    EXPECT_EQ(fresh.hasPerspective(), 0);
    EXPECT_FALSE(fresh.canForceRender());
    EXPECT_TRUE(fresh.Is(TypeId<HalfDead>()));
    EXPECT_FALSE(fresh.Is(TypeId<Particle>()));
}

TEST_F(HalfDeadTest, FallingUnderGravity) {
    HalfDead fragment(100.0f, 50.0f, {1.5f, -3.0f}, 0, 0, false, false, 0);
    fragment.Update(0.2f);
    EXPECT_FLOAT_EQ(fragment.box.x, 100.3f);
    EXPECT_FLOAT_EQ(fragment.box.y, 49.4f);
    EXPECT_FLOAT_EQ(fragment.fallSpeed.y, -2.8f);
    EXPECT_FLOAT_EQ(fragment.fallSpeed.x, 1.5f);
    EXPECT_FLOAT_EQ(fragment.life, 9.8f);
    EXPECT_TRUE(state->LiveParticles().empty());
}

TEST_F(HalfDeadTest, TheFallEndsInOneExplosion) {
    HalfDead* fragment = Pooled(HalfDead(40.5f, 60.9f, {0.0f, 0.0f}, 0, 0, false, false, 7));
    ASSERT_NE(fragment, nullptr);
    for (int i = 0; i < 19; ++i)
        state->Update(0.5f);
    EXPECT_FALSE(fragment->IsDead());
    EXPECT_TRUE(state->LiveParticles().empty());
    state->Update(0.5f);
    EXPECT_TRUE(fragment->IsDead());
    // At the fragment, 8 lower, without offsets.
    std::vector<Particle*> live = state->LiveParticles();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->box.x, 40.0f);
    EXPECT_EQ(live[0]->box.y, static_cast<float>(tarn::TruncateToInt(fragment->box.y + 8.0f)));
    EXPECT_EQ(live[0]->sprite.name, HalfDead::kExplosion);
    EXPECT_EQ(live[0]->frameCount, 6);
    EXPECT_EQ(live[0]->velocity.x, 0.0f);
    // Dead: the pool never updates it again.
    state->Update(0.5f);
    EXPECT_EQ(state->LiveParticles().size(), 1u);
}

TEST_F(HalfDeadTest, BurstTicksFollowTheirSchedule) {
    // Ticks at 2, 5, 8, ... 26: none, one, one, one, two, two, two, none,
    // then four wide ones and the fall.
    HalfDead fragment(40.0f, 60.0f, {1.0f, 0.0f}, 0, 0, false, true, 3);
    const size_t expected[9] = {0, 1, 1, 1, 2, 2, 2, 0, 4};
    size_t total = UpdateFor(fragment, *state, 1.5f);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(fragment.burstCount, 0);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const size_t after = UpdateFor(fragment, *state, n == 1 ? 0.5f : 3.0f);
        EXPECT_EQ(fragment.burstCount, n);
        EXPECT_EQ(after - total, expected[n - 1]);
        total = after;
        // The burst holds the fragment in place and its life untouched.
        EXPECT_EQ(fragment.box.x, 40.0f);
        EXPECT_EQ(fragment.life, 10.0f);
        EXPECT_EQ(fragment.explode, n < 9);
    }
    EXPECT_EQ(total, 13u);
    // Then it falls for ten units and explodes once more.
    EXPECT_EQ(UpdateFor(fragment, *state, 9.5f), 13u);
    EXPECT_FALSE(fragment.IsDead());
    EXPECT_EQ(UpdateFor(fragment, *state, 0.5f), 14u);
    EXPECT_TRUE(fragment.IsDead());
}

TEST_F(HalfDeadTest, BurstExplosionsScatterAroundTheFragment) {
    // Each explosion draws its x offset from the shared generator first,
    // then its y offset from rand; big fragments throw them lower.
    struct Case {
        bool big;
        bool wide;    // the ninth tick
        int range;    // of the shared generator's draw
        int spread;   // centre of the x offsets
        int m;        // rand modulo
    };
    const Case cases[] = {
        {false, false, 5, 2, 4}, {true, false, 5, 2, 8}, {false, true, 7, 3, 4}, {true, true, 7, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "big " << c.big << " wide " << c.wide);
        for (Particle* particle : state->LiveParticles())
            particle->Kill();
        HalfDead fragment(40.25f, 60.5f, {0.0f, 0.0f}, 0, 0, c.big, true, 3);
        // Up to the tick before the one that counts.
        UpdateFor(fragment, *state, c.wide ? 25.5f : 4.5f);
        for (Particle* particle : state->LiveParticles())
            particle->Kill();
        Random::Seed(99);
        std::srand(99);
        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < (c.wide ? 4 : 1); ++i) {
            const int r = Random::Below(c.range);
            const int q = std::rand();
            expected.emplace_back(tarn::TruncateToInt((c.spread - r) + 40.25f + 3.0f),
                                  tarn::TruncateToInt(60.5f + 8.0f + static_cast<float>(q % c.m)));
        }
        Random::Seed(99);
        std::srand(99);
        UpdateFor(fragment, *state, 0.5f);
        const std::vector<Particle*> live = state->LiveParticles();
        ASSERT_EQ(live.size(), expected.size());
        for (size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(live[i]->box.x, static_cast<float>(expected[i].first)) << i;
            EXPECT_EQ(live[i]->box.y, static_cast<float>(expected[i].second)) << i;
        }
    }
}

TEST_F(HalfDeadTest, KilledFragmentsEndQuietly) {
    HalfDead* fragment = Pooled(HalfDead(40.0f, 60.0f, {0.0f, 0.0f}, 0, 1, true, true, 0));
    ASSERT_NE(fragment, nullptr);
    for (int i = 0; i < 10; ++i)
        state->Update(0.5f);  // ticks 1 and 2
    EXPECT_EQ(fragment->burstCount, 2);
    EXPECT_EQ(state->LiveParticles().size(), 1u);
    fragment->Kill();
    EXPECT_TRUE(fragment->IsDead());
    EXPECT_EQ(fragment->life, 0.0f);
    for (int i = 0; i < 80; ++i)
        state->Update(0.5f);
    EXPECT_EQ(fragment->burstCount, 2);
    // Only the explosion of tick 2 was ever made, and it has run out.
    EXPECT_TRUE(state->LiveParticles().empty());
    EXPECT_EQ(state->ParticleAt(1)->frameCount, 0);
}

TEST_F(HalfDeadSound, OnlyBigMiddleFragmentsBoom) {
    struct Case {
        int column;
        bool big;
        bool booms;
    };
    const Case cases[] = {{1, true, true}, {0, true, false}, {2, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " big " << c.big);
        const size_t before = Booms();
        // A fall that ends at once.
        HalfDead fragment(40.0f, 60.0f, {0.0f, 0.0f}, 0, c.column, c.big, false, 0);
        fragment.life = 0.5f;
        fragment.Update(0.5f);
        EXPECT_TRUE(fragment.IsDead());
        EXPECT_EQ(Booms() - before, c.booms ? 1u : 0u);
    }
}

TEST_F(HalfDeadSound, ABigBurstBoomsAtEveryTick) {
    HalfDead fragment(40.0f, 60.0f, {0.0f, 0.0f}, 0, 1, true, true, 0);
    UpdateFor(fragment, *state, 1.5f);
    EXPECT_EQ(Booms(), 0u);
    for (int n = 1; n <= 9; ++n) {
        const size_t particles = state->LiveParticles().size();
        UpdateFor(fragment, *state, n == 1 ? 0.5f : 3.0f);
        // The eighth tick makes no explosion and still booms.
        if (n == 8) {
            EXPECT_EQ(state->LiveParticles().size(), particles);
        }
        EXPECT_EQ(Booms(), static_cast<size_t>(n)) << n;
    }
    UpdateFor(fragment, *state, 10.0f);
    EXPECT_TRUE(fragment.IsDead());
    EXPECT_EQ(Booms(), 10u);
}

TEST_F(HalfDeadSound, NoBoomOutsideTheCamerasZone) {
    Camera::GetInstance().updateZone = {0, 0, 100, 100};
    HalfDead fragment(400.0f, 60.0f, {0.0f, 0.0f}, 0, 1, true, false, 0);
    fragment.life = 0.5f;
    fragment.Update(0.5f);
    EXPECT_EQ(Booms(), 0u);
    // The explosion is made all the same.
    EXPECT_EQ(state->LiveParticles().size(), 1u);
}

TEST_F(HalfDeadTest, DrawnAsItsCellOfTheSheet) {
    // Small fragments are 16 × 32 cells, big ones 32 × 32; the sheets'
    // cells have the colour of column + 4 × row and a marker top left.
    HalfDead small(20.5f, 30.9f, {0.0f, 0.0f}, 1, 2, false, true, 0);
    HalfDead big(60.0f, 30.0f, {0.0f, 0.0f}, 0, 1, true, true, 0);
    Camera::GetInstance().rect = {4, 4, 160, 144};
    const tarn::Picture picture = DrawFrame([&] {
        small.Render();
        big.Render();
    });
    // Small at (16, 26).
    EXPECT_EQ(PixelAt(picture, 16, 26), kMarker);
    EXPECT_EQ(PixelAt(picture, 28, 46), FrameColor(2 + 4));
    EXPECT_EQ(PixelAt(picture, 31, 57), FrameColor(2 + 4));
    EXPECT_EQ(PixelAt(picture, 15, 40), kBackground);
    EXPECT_EQ(PixelAt(picture, 32, 40), kBackground);
    EXPECT_EQ(PixelAt(picture, 20, 58), kBackground);
    // Big at (56, 26).
    EXPECT_EQ(PixelAt(picture, 56, 26), kMarker);
    EXPECT_EQ(PixelAt(picture, 87, 50), FrameColor(1));
    EXPECT_EQ(PixelAt(picture, 88, 50), kBackground);
    EXPECT_EQ(small.sprite.clip.x, 32.0f);
    EXPECT_EQ(small.sprite.clip.y, 32.0f);
    EXPECT_EQ(big.sprite.clip.x, 32.0f);
    EXPECT_EQ(big.sprite.clip.w, 32.0f);
}

TEST(HalfDeadAlone, MadeWithoutAStateItHasNoPicture) {
    ASSERT_EQ(Game::GetCurrentState(), nullptr);
    HalfDead fragment(1.0f, 2.0f, {0.0f, 0.0f}, 0, 1, true, false, 0);
    EXPECT_FALSE(fragment.IsDead());
    EXPECT_FALSE(fragment.sprite.IsLoaded());
    // Its final explosion finds no particle pool and is skipped.
    fragment.life = 0.5f;
    fragment.Update(0.5f);
    EXPECT_TRUE(fragment.IsDead());
}
