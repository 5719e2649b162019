/*
 * Drives one death fragment. While explode is set, Update runs a schedule of small explosions
 * around the fragment; afterwards the fragment falls by fallSpeed, with a downward speed that
 * grows, until life runs out and one last explosion ends it. Render cuts the fragment's cell from
 * the sheet by row and column and draws it relative to the camera. The explosions are particles,
 * so none appear where the current state has no particle pool.
 */
#include "objects/effects/HalfDead.h"

#include <cstdlib>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/util/Random.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {
constexpr int32_t kExplosionFrames = 6;
constexpr float kExplosionFrameTime = 1.0f;

Particle* Explosion(int32_t x, int32_t y) {
    return SpawnAnimatedParticle(x, y, 0.0f, 0.0f, kExplosionFrames, kExplosionFrameTime, 0, HalfDead::kExplosion);
}
}  // namespace

HalfDead::HalfDead() {
    OBJ_REGISTER();
}

HalfDead::HalfDead(float x, float y, GenericPoint<float> fallSpeed, int32_t row, int32_t column, bool big,
                   bool explode, int32_t xOffset)
    : explode(explode), big(big), life(kLife), row(row), column(column), fallSpeed(fallSpeed), xOffset(xOffset) {
    OBJ_REGISTER();
    box = {x, y, 0.0f, 0.0f};
    // Not solid, so solid-only collision queries pass over the fragment.
    solid = false;
    if (GenericState* state = Game::GetCurrentState())
        sprite = state->assetManager.MakeSprite(big ? kBigSheet : kSheet);
}

HalfDead::~HalfDead() = default;

void HalfDead::Update(float dt) {
    if (explode)
        Burst(dt);
    else
        Fall(dt);
}

void HalfDead::Burst(float dt) {
    burstTimer -= dt;
    if (burstTimer > 0.0f)
        return;
    // The timer restarts at the full period, dropping any overshoot, so firing 9, the last, comes
    // about 2 + 8·3 = 26 time units in. Firings 1 and 8 make nothing, 2–4 one explosion, 5–7 two,
    // and 9 four wide ones. life is not spent meanwhile.
    burstTimer = kBurstPeriod;
    const int32_t n = ++burstCount;
    if (n >= 9) {
        // The fall starts with the next update.
        explode = false;
        for (int i = 0; i < 4; ++i)
            BurstExplosion(true);
    } else if (n >= 5 && n <= 7) {
        BurstExplosion(false);
        BurstExplosion(false);
    } else if (n >= 2 && n <= 4) {
        BurstExplosion(false);
    }
    BoomCheck();
}

void HalfDead::BurstExplosion(bool wide) {
    // The x offset is drawn first, from the shared generator; the y offset
    // comes from the runtime's rand.
    const int32_t r = Random::Below(wide ? 7 : 5);
    const float spread = wide ? 3.0f : 2.0f;
    const int m = wide ? (big ? 12 : 4) : (big ? 8 : 4);
    // std::rand never returns a negative value, so q % m runs from 0 to m − 1: a big fragment's
    // wide burst lands 8 to 19 units below box.y.
    const int q = std::rand();
    const int32_t x = tarn::TruncateToInt((spread - static_cast<float>(r)) + box.x + static_cast<float>(xOffset));
    const int32_t y = tarn::TruncateToInt(box.y + 8.0f + static_cast<float>(q % m));
    Explosion(x, y);
}

void HalfDead::Fall(float dt) {
    box.x += fallSpeed.x * dt;
    life -= dt;
    box.y += fallSpeed.y * dt;
    // One unit of speed per time unit.
    fallSpeed.y += dt;
    if (life > 0.0f)
        return;
    // Dead from here on: the pool never updates it again.
    Explosion(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y + 8.0f));
    BoomCheck();
}

void HalfDead::BoomCheck() {
    if (column == 1 && big)
        PlaySoundAtObject(this, kBoom, 100.0f, 1.0f, GenericRect<float>());
}

void HalfDead::Render() {
    const int32_t w = FragmentWidth();
    // A big fragment in column 1, row 2, is clipped at (32, 64) with size 32 by 32.
    sprite.SetClip(column * w, row * 32, w, 32);
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    sprite.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x)),
                  tarn::TruncateToInt(box.y - static_cast<float>(camera.y)), 0.0);
}
