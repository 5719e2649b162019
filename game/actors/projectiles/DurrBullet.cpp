/*
 * A boss bullet with a fixed heading. Each update it ends if its launcher is dead, moves kSpeed
 * along angle and hurts the hero it overlaps. Once the grace time is over it bursts on a solid
 * block. Its animation row is picked once, from the firing angle.
 */
#include "game/actors/projectiles/DurrBullet.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kCell = 16.0f;
}  // namespace

DurrBullet::DurrBullet() {
    OBJ_REGISTER();
}

DurrBullet::DurrBullet(int32_t x, int32_t y, float degrees, GameObject* launcher)
    : launcher(launcher), angle(degrees * kPi / 180.0f) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    box = {fx, fy, 4.0f, 4.0f};
    solid = false;
    dead = false;
    dieOffScreen = true;
    maxDistance = 190.0f;
    origin = {fx, fy};
    sprite = blocks::LevelSprite(kSheet);
    animation.SetGridSize(kCell, kCell);
    // Never advanced: each direction shows the first cell of its row.
    animation.SetAnimation(static_cast<int>(degrees / kDegreesPerRow), 1, 1.0f);
}

void DurrBullet::Update(float dt) {
    if (launcher && launcher->IsDead()) {
        dead = true;
        return;
    }
    box.x += std::cos(angle) * kSpeed * dt;
    box.y += std::sin(angle) * kSpeed * dt;
    if (GameObject* hero = blocks::CurrentPlayer(); hero && RectsOverlap(box, hero->box))
        hero->NotifyDamage(launcher, kDamage);
    PoolManager* pools = blocks::Pools();
    // graceTimer drops after this test, so walls are first checked on the update after it reaches
    // 0, some 3 dt units in.
    if (graceTimer <= 0.0f && pools && Collision::TouchesSolidBlock(this, *pools, box)) {
        SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 6, 1.0f, 0,
                              kBurst);
        dead = true;
    }
    graceTimer -= dt;
}

void DurrBullet::Render() {
    animation.ApplyFrame(sprite, 0);
    sprite.Render(blocks::ScreenX(box.x - 8.0f), blocks::ScreenY(box.y - 7.0f), 0.0);
}
