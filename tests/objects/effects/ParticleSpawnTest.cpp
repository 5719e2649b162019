// The spawners put particles into the current state's particle pool; the
// particles are drawn at their place minus the camera's, faded by their
// alpha and scaled by their size.
#include <gtest/gtest.h>

#include "engine/core/StartFlags.h"
#include "tests/objects/FakePlayContext.h"
#include "tests/objects/PoolRunState.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// The colour every pixel of white.png gets; picture checks against it show exactly where a
// particle's image landed.
constexpr uint32_t kWhite = Rgba(255, 255, 255);
// The sheet MountGameSheets builds as Sheet(6, 1, 16, 16): six 16 × 16 cells across, so 96 × 16 in
// all, which is where the whole-sheet clip sizes below come from.
constexpr const char* kExplosion = "kestrun:fx explosao peq.png";

// Runs the body while gtest captures stdout and returns what was printed, so the messages the
// spawners print on refusal can be matched.
std::string Captured(const std::function<void()>& body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

// Each test gets a running engine, the game sheets, a 4 × 4 white picture and a camera whose zones
// take in everything, with an EffectState as the current state, because the spawners find their
// particle pool through the current state.
class ParticleSpawn : public testing::Test {
protected:
    ParticleSpawn() : engine(kWindowOnly) {
        MountGameSheets();
        WritePng("white.png", 4, 4, [](int, int) { return kWhite; });
        OpenCamera();
        Enter(state);
    }
    EngineHarness engine;
    // Declared after engine, so it is built only once the engine exists: members are initialised
    // in declaration order.
    EffectState* state = new EffectState();
};
}  // namespace

TEST_F(ParticleSpawn, AnimatedParticleStartsLiveAndMoving) {
    Particle* particle = SpawnAnimatedParticle(12, 34, 1.5f, -2.0f, 6, 1.0f, 2, kExplosion);
    ASSERT_NE(particle, nullptr);
    // An empty pool hands out slot 0 first.
    EXPECT_EQ(particle, state->ParticleAt(0));
    EXPECT_EQ(particle->poolIndex, 0);
    EXPECT_FALSE(particle->IsDead());
    EXPECT_EQ(particle->box.x, 12.0f);
    EXPECT_EQ(particle->box.y, 34.0f);
    EXPECT_EQ(particle->box.w, 0.0f);
    EXPECT_EQ(particle->box.h, 0.0f);
    EXPECT_EQ(particle->origin.x, 12.0f);
    EXPECT_EQ(particle->origin.y, 34.0f);
    EXPECT_EQ(particle->velocity.x, 1.5f);
    EXPECT_EQ(particle->velocity.y, -2.0f);
    EXPECT_EQ(particle->acceleration.x, 0.0f);
    EXPECT_EQ(particle->mode, kParticleLine);
    EXPECT_EQ(particle->depth, Particle::kSpawnedDepth);
    EXPECT_EQ(particle->loops, 2);
    EXPECT_EQ(particle->alpha, 255.0f);
    EXPECT_EQ(particle->size, 1.0f);
    EXPECT_EQ(particle->angle, 0.0);
    EXPECT_TRUE(particle->hasSprite);
    EXPECT_TRUE(particle->sprite.IsLoaded());
    EXPECT_EQ(particle->sprite.GetFrameCount(), 6);
    EXPECT_EQ(particle->frame, 0);
    EXPECT_EQ(particle->frameCount, 6);
    // The longer of the whole period and one frame.
    EXPECT_EQ(particle->frameTime, 6.0f);
    // The timer starts full, at frameTime.
    EXPECT_EQ(particle->frameTimer, 6.0f);
    // The next one takes the next slot.
    Particle* second = SpawnAnimatedParticle(0, 0, 0.0f, 0.0f, 6, 1.0f, 0, kExplosion);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->poolIndex, 1);
}

// Six frames and frameTime 6 with no loops: after 11 updates of 0.5 (5.5 units) it still lives,
// and the 12th, reaching 6.0, ends it.
TEST_F(ParticleSpawn, AnExplosionEndsWithItsAnimation) {
    Particle* particle = SpawnAnimatedParticle(0, 0, 0.0f, 0.0f, 6, 1.0f, 0, kExplosion);
    ASSERT_NE(particle, nullptr);
    for (int i = 0; i < 11; ++i) {
        state->Update(0.5f);
        ASSERT_FALSE(particle->IsDead()) << i;
    }
    state->Update(0.5f);
    EXPECT_TRUE(particle->IsDead());
    EXPECT_TRUE(state->LiveParticles().empty());
}

TEST_F(ParticleSpawn, StaticParticleShowsOneStillPicture) {
    // Arguments: x 5, y 6, x speed 0, y speed 1.0, the sheet, then a zero clip.
    Particle* particle = SpawnStaticParticle(5, 6, 0.0f, 1.0f, kExplosion, 0, 0, 0, 0);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->loops, 0);
    EXPECT_EQ(particle->frameCount, 1);
    EXPECT_EQ(particle->frameTime, 0.0f);
    EXPECT_EQ(particle->mode, kParticleLine);
    EXPECT_EQ(particle->depth, Particle::kSpawnedDepth);
    // A clip without width keeps the sprite's own: the whole sheet.
    EXPECT_EQ(particle->sprite.clip.w, 96.0f);
    EXPECT_EQ(particle->sprite.clip.h, 16.0f);
    // Without frame counting or fade it stays until killed.
    for (int i = 0; i < 100; ++i)
        state->Update(1.0f);
    EXPECT_FALSE(particle->IsDead());
    // 6 + 100 updates × 1.0 of y speed = 106: the speed moves it even though nothing else changes.
    EXPECT_FLOAT_EQ(particle->box.y, 106.0f);

    struct Case {
        int x, y, w, h;
        float clipX, clipY, clipW, clipH;
    };
    // A clip is used only when width and height are both positive; zero or negative width, or zero
    // height, falls back to the whole 96 × 16 sheet with x reset to 0.
    const Case cases[] = {
        {16, 0, 16, 8, 16.0f, 0.0f, 16.0f, 8.0f},
        {16, 0, 0, 8, 0.0f, 0.0f, 96.0f, 16.0f},
        {16, 0, 16, 0, 0.0f, 0.0f, 96.0f, 16.0f},
        {16, 0, -4, 8, 0.0f, 0.0f, 96.0f, 16.0f},
    };
    for (const Case& c : cases) {
        Particle* clipped = SpawnStaticParticle(0, 0, 0.0f, 0.0f, kExplosion, c.x, c.y, c.w, c.h);
        ASSERT_NE(clipped, nullptr);
        EXPECT_EQ(clipped->sprite.clip.x, c.clipX) << c.w << "x" << c.h;
        EXPECT_EQ(clipped->sprite.clip.y, c.clipY) << c.w << "x" << c.h;
        EXPECT_EQ(clipped->sprite.clip.w, c.clipW) << c.w << "x" << c.h;
        EXPECT_EQ(clipped->sprite.clip.h, c.clipH) << c.w << "x" << c.h;
    }
}

// A missing image gives null and a message on stdout, and no particle is left live in the pool.
TEST_F(ParticleSpawn, StaticParticleOfAMissingImageIsRefused) {
    const std::string out = Captured([&] {
        EXPECT_EQ(SpawnStaticParticle(0, 0, 0.0f, 0.0f, "kestrun:none.png", 0, 0, 0, 0), nullptr);
    });
    EXPECT_NE(out.find("No file path for kestrun:none.png\n"), std::string::npos) << out;
    EXPECT_TRUE(state->LiveParticles().empty());
}

TEST_F(ParticleSpawn, AFullPoolRefusesAndKeepsItsParticles) {
    // Fills every slot up to kParticlePoolCapacity; each spawn must still succeed.
    for (int i = 0; i < kParticlePoolCapacity; ++i)
        ASSERT_NE(SpawnAnimatedParticle(i, 0, 0.0f, 0.0f, 6, 1.0f, 0, kExplosion), nullptr) << i;
    std::string out = Captured([&] {
        EXPECT_EQ(SpawnAnimatedParticle(-1, -1, 9.0f, 9.0f, 6, 1.0f, 0, kExplosion), nullptr);
        EXPECT_EQ(SpawnStaticParticle(-1, -1, 9.0f, 9.0f, kExplosion, 0, 0, 0, 0), nullptr);
    });
    // The refusal is only printed, not thrown; the live count below shows the capacity is 300.
    EXPECT_NE(out.find("[ERROR] Maximum pool reached - Particle [299:300]\n"), std::string::npos) << out;
    const std::vector<Particle*> live = state->LiveParticles();
    ASSERT_EQ(live.size(), 300u);
    for (int i = 0; i < kParticlePoolCapacity; ++i) {
        // The refused spawns, at -1 with speed 9, overwrote nothing: each slot keeps its own x of
        // i and zero speed.
        EXPECT_EQ(live[static_cast<size_t>(i)]->box.x, static_cast<float>(i));
        EXPECT_EQ(live[static_cast<size_t>(i)]->velocity.x, 0.0f);
    }
    // The spare slot past the capacity is never handed out.
    EXPECT_TRUE(state->ParticleAt(kParticlePoolCapacity)->IsDead());
}

TEST_F(ParticleSpawn, StatesWithoutParticlesMakeNone) {
    // A state that is not a level has no particle pool: nothing is made and
    // nothing breaks.
    PoolRunState* menu = new PoolRunState();
    // Enter pushes menu on top, so it becomes the current state and the fixture's level state lies
    // below it.
    Enter(menu);
    EXPECT_EQ(SpawnAnimatedParticle(0, 0, 0.0f, 0.0f, 6, 1.0f, 0, kExplosion), nullptr);
    EXPECT_EQ(SpawnStaticParticle(0, 0, 0.0f, 0.0f, kExplosion, 0, 0, 0, 0), nullptr);
    // The level below gained nothing either, since the spawners look only at the current state.
    EXPECT_TRUE(state->LiveParticles().empty());
}

TEST(ParticleSpawnAlone, NoCurrentStateMakesNothing) {
    // No fixture and no engine here, so there is no current state at all.
    EXPECT_EQ(Game::GetCurrentState(), nullptr);
    EXPECT_EQ(SpawnAnimatedParticle(0, 0, 0.0f, 0.0f, 6, 1.0f, 0, kExplosion), nullptr);
    EXPECT_EQ(SpawnStaticParticle(0, 0, 0.0f, 0.0f, kExplosion, 0, 0, 0, 0), nullptr);
}

TEST_F(ParticleSpawn, DrawnAtItsPlaceMinusTheCamera) {
    Particle* particle = SpawnStaticParticle(0, 0, 0.0f, 0.0f, "white.png", 0, 0, 0, 0);
    ASSERT_NE(particle, nullptr);
    particle->box.x = 10.7f;
    particle->box.y = 20.2f;
    // With the camera at (4, 4): 10.7 − 4 and 20.2 − 4 truncate to (6, 16), so the 4 × 4 picture
    // covers columns 6 to 9 and rows 16 to 19, and the checks probe just inside and just outside
    // each edge.
    Camera::GetInstance().rect = {4, 4, 160, 144};
    const tarn::Picture picture = DrawFrame([&] { particle->Render(); });
    EXPECT_EQ(PixelAt(picture, 6, 16), kWhite);
    EXPECT_EQ(PixelAt(picture, 9, 19), kWhite);
    EXPECT_EQ(PixelAt(picture, 5, 16), kBackground);
    EXPECT_EQ(PixelAt(picture, 6, 15), kBackground);
    EXPECT_EQ(PixelAt(picture, 10, 19), kBackground);
    EXPECT_EQ(PixelAt(picture, 9, 20), kBackground);
}

TEST_F(ParticleSpawn, AlphaAndSizeApplyToTheDrawingOnly) {
    Particle* faded = SpawnStaticParticle(10, 10, 0.0f, 0.0f, "white.png", 0, 0, 0, 0);
    Particle* grown = SpawnStaticParticle(40, 10, 0.0f, 0.0f, "white.png", 0, 0, 0, 0);
    Particle* gone = SpawnStaticParticle(70, 10, 0.0f, 0.0f, "white.png", 0, 0, 0, 0);
    ASSERT_TRUE(faded && grown && gone);
    // An alpha of 128.9 out of 255 draws white at about half strength, so the first channel lands
    // near 128.
    faded->alpha = 128.9f;
    // Size 2 doubles the 4 × 4 picture to 8 × 8 from (40, 10): column 47 is the last lit one and
    // 48 is background.
    grown->size = 2.0f;
    // A killed particle draws nothing, so its place stays background.
    gone->Kill();
    const tarn::Picture picture = DrawFrame([&] {
        faded->Render();
        grown->Render();
        gone->Render();
    });
    const uint8_t* half = picture.At(11, 11);
    EXPECT_NEAR(half[0], 128, 1);
    EXPECT_EQ(PixelAt(picture, 40, 10), kWhite);
    EXPECT_EQ(PixelAt(picture, 47, 17), kWhite);
    EXPECT_EQ(PixelAt(picture, 48, 17), kBackground);
    EXPECT_EQ(PixelAt(picture, 71, 11), kBackground);
    // The sprite's own alpha is whole again after drawing.
    EXPECT_EQ(faded->sprite.alpha, 1.0f);
    // Unlike alpha, the scale stays set on the sprite after drawing.
    EXPECT_EQ(grown->sprite.scaleX, 2.0f);
}

TEST_F(ParticleSpawn, FrameListsAreDrawnAtTheViewPosition) {
    // Without a sprite, the frame of the counter from the list, placed by
    // the camera's float view.
    AssetMannager& assets = state->assetManager;
    WritePng("red.png", 3, 3, [](int, int) { return Rgba(255, 0, 0); });
    // Frame 1 of this list is the red 3 × 3 picture, which is the one expected on screen.
    const TextureHandle frames[2] = {assets.makeTexture(kTextureNearest, "white.png"),
                                     assets.makeTexture(kTextureNearest, "red.png")};
    Particle particle;
    particle.frames = frames;
    particle.frameCount = 2;
    particle.frame = 1;
    particle.box = {20.9f, 30.5f, 0.0f, 0.0f};
    Camera::GetInstance().view = {10.5f, 0.25f, 160.0f, 144.0f};
    // The rect is moved far off so that a particle placed by rect would miss the checked pixels;
    // only placement by view puts red at (10, 30).
    Camera::GetInstance().rect = {100, 100, 160, 144};
    const tarn::Picture picture = DrawFrame([&] { particle.Render(); });
    // (20.9 - 10.5, 30.5 - 0.25) truncated.
    EXPECT_EQ(PixelAt(picture, 10, 30), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(picture, 12, 32), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(picture, 13, 32), kBackground);
    EXPECT_EQ(PixelAt(picture, 9, 30), kBackground);
}

TEST_F(ParticleSpawn, DrawingGoesOnWhileACombosFreezesParticles) {
    Particle* particle = SpawnStaticParticle(10, 10, 5.0f, 0.0f, "white.png", 0, 0, 0, 0);
    ASSERT_NE(particle, nullptr);
    // The fake context with frozen set stands in for a combo that pauses particles.
    FakePlayContext play;
    play.frozen = true;
    state->Update(1.0f);
    // Still at 10 despite a speed of 5: the update moved nothing.
    EXPECT_EQ(particle->box.x, 10.0f);
    const tarn::Picture picture = DrawFrame([&] { state->Render(); });
    // Yet the state's Render still draws it at (10, 10).
    EXPECT_EQ(PixelAt(picture, 10, 10), kWhite);
}
