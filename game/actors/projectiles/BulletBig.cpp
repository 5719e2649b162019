/*
 * A turret's heavy bullet that moves by its own velocity on each update and stands still while a
 * combo runs. Update hurts the hero it overlaps and bursts on any live object of the collision
 * pool. Every burst goes through NotifyDamage, which spawns the burst effect and marks it dead.
 * Render draws it back up by the box drop.
 */
#include "game/actors/projectiles/BulletBig.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Monster.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {
constexpr int32_t kFlightFrames = 4;
constexpr int32_t kBurstFrames = 6;
// The picture sits 3 pixels above the box.
constexpr float kBoxDrop = 3.0f;
}  // namespace

BulletBig::BulletBig() {
    OBJ_REGISTER();
}

BulletBig::BulletBig(int32_t x, int32_t y, GenericPoint<float> velocity, GameObject* turret)
    : turret(turret), velocity(velocity) {
    OBJ_REGISTER();
    box = {static_cast<float>(x), static_cast<float>(y) + kBoxDrop, 16.0f, 10.0f};
    origin = {box.x, box.y};
    dieOffScreen = true;
    maxDistance = kMaxDistance;
    owner = nullptr;
    dead = false;
    solid = false;
    sprite = blocks::LevelSprite(kSheet, kFlightFrames, 1.0f);
    // An x velocity of exactly 0 also flips, so a straight up or down shot faces left.
    if (velocity.x <= 0.0f)
        sprite.SetFlip(SDL_FLIP_HORIZONTAL);
}

void BulletBig::Update(float dt) {
    if (blocks::ComboRunning())
        return;
    sprite.Update(dt);
    box.x += velocity.x * dt;
    box.y += velocity.y * dt;
    if (GameObject* hero = blocks::CurrentPlayer(); hero && RectsOverlap(box, hero->box)) {
        // The burst comes before the hit and has no source, so it always goes through; the return
        // skips the block test.
        NotifyDamage(nullptr, 1);
        hero->NotifyDamage(turret, kHeroDamage);
        return;
    }
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    const ObjectList listed = pools->GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < listed.count; ++i) {
        GameObject* block = listed.objects[i];
        if (!block || block == this || block->IsDead() || !RectsOverlap(box, block->box))
            continue;
        NotifyDamage(nullptr, 0);
        return;
    }
}

void BulletBig::NotifyDamage(GameObject* source, int32_t) {
    // A strike by the hero is ignored. When the turret is not a Monster, a null turret included, a
    // strike from any source is ignored, so only a null source always bursts it.
    if (source && (source == blocks::CurrentPlayer() || !dynamic_cast<Monster*>(turret)))
        return;
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, kBurstFrames, 1.0f, 0,
                          kBurst);
    dead = true;
}

void BulletBig::Render() {
    sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y) - static_cast<int>(kBoxDrop), 0.0);
}
