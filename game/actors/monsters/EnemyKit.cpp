/*
 * Gives shared helpers for enemies: box centres and the distance between them, and a sight test
 * from a point. It also plays a sound at an object or across the screen and spawns a small
 * explosion. DeathHalves places two mirrored fragments through the pool manager and does nothing
 * without one.
 */
#include "game/actors/monsters/EnemyKit.h"

#include <algorithm>
#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "objects/ObjectSound.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"

namespace enemykit {

GenericPoint<float> Centre(const GenericRect<float>& r) {
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

float CentreDistance(const GenericRect<float>& a, const GenericRect<float>& b) {
    const GenericPoint<float> p = Centre(a);
    const GenericPoint<float> q = Centre(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}

std::optional<float> ConeAngle(GenericPoint<float> eye, const GenericRect<float>& target, int32_t reachSquared) {
    // Clamping the eye into the box gives the target's nearest point, so a target touching the eye
    // gives distance 0.
    const float px = std::clamp(eye.x, target.x, target.x + target.w);
    const float py = std::clamp(eye.y, target.y, target.y + target.h);
    const int32_t dx = tarn::TruncateToInt(px) - tarn::TruncateToInt(eye.x);
    const int32_t dy = tarn::TruncateToInt(py) - tarn::TruncateToInt(eye.y);
    // Distance uses truncated whole pixels. For example, with the eye at (0,0) and a box spanning
    // 10–20 on both axes, the nearest point is (10,10): 200 ≤ 6400, and the angle is about 0.785.
    if (dx * dx + dy * dy > reachSquared)
        return std::nullopt;
    float angle = std::atan2(py - eye.y, px - eye.x);
    // atan2 returns values in -π..π, so negative angles are wrapped into 0..2π.
    if (angle < 0.0f)
        angle += kTwoPi;
    return angle;
}

void PlayAt(GameObject* object, const char* sound) {
    PlaySoundAtObject(object, sound, 100.0f, 1.0f, {});
}

void PlayFlat(const char* sound) {
    blocks::PlayEffect(sound);
}

void SmallExplosion(float x, float y) {
    SpawnAnimatedParticle(tarn::TruncateToInt(x), tarn::TruncateToInt(y), 0.0f, 0.0f, 6, 1.0f, 0, kSmallExplosion);
}

void DeathHalves(float x, float y, int32_t row, bool big) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    // The right piece (column 1) and the left piece (column 0) mirror each other's horizontal
    // speed.
    pools->Create<HalfDead>(HalfDead(x, y, {1.5f, -3.0f}, row, 1, big, false, 0));
    pools->Create<HalfDead>(HalfDead(x, y, {-1.5f, -3.0f}, row, 0, big, false, 0));
}

}  // namespace enemykit
