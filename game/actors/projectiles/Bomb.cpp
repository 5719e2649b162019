/*
 * Runs a thrown bomb. Each update BurnFuse blinks it on a shortening fuse, Fly moves it under
 * capped gravity with bounces, and a touch hurts the hero and sets the bomb off. Blast hurts the
 * hero and the thrower inside a 32-pixel square around the bomb's centre, shows the explosion and
 * ends the bomb. Any damage to the bomb also sets it off, and a slow contact with a slippery block
 * makes it hop on at its launch speed.
 */
#include "game/actors/projectiles/Bomb.h"

#include <algorithm>
#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/monsters/StillBomber.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kGravity = 3.0f;
constexpr float kMaxFall = 15.0f;
constexpr float kBounceLoss = -0.5f;
constexpr float kSearchStep = 0.5f;
// The fuse shortens fast at first, then slowly.
constexpr float kLongFuse = 3.0f;
constexpr float kFastShorten = 0.7f;
constexpr float kSlowShorten = 0.3f;
constexpr float kBlastHalf = 16.0f;
// A bomb this slow vertically on ice hops on.
constexpr float kIceHop = 0.5f;

}  // namespace

Bomb::Bomb() {
    OBJ_REGISTER();
}

Bomb::Bomb(int32_t x, int32_t y, GenericPoint<float> velocity, StillBomber* thrower)
    : thrower(thrower), velocity(velocity) {
    OBJ_REGISTER();
    dead = false;
    solid = false;
    dieOffScreen = false;
    origin = {static_cast<float>(x), static_cast<float>(y)};
    box = {static_cast<float>(x), static_cast<float>(y), 8.0f, 8.0f};
    // Only the launch's horizontal speed is kept; the ice hops restore it.
    launchVelocity.x = velocity.x;
    maxDistance = 190.0f;
    sprite = blocks::LevelSprite(kSheet);
}

GenericRect<float> Bomb::BlastRect() const {
    const GenericPoint<float> centre = sighting::Centre(box);
    return {centre.x - kBlastHalf, centre.y - kBlastHalf, 2.0f * kBlastHalf, 2.0f * kBlastHalf};
}

bool Bomb::BurnFuse(float dt) {
    fuseTimer -= dt;
    if (fuseTimer > 0.0f)
        return false;
    // Each expiry flips the blink frame. The interval shrinks by 0.7 while above 3, then by 0.3,
    // so from 4.0 it runs 3.3, 2.6, 2.3, 2.0. The fuse ends once the interval reaches zero or
    // less.
    frame = frame == 0 ? 1 : 0;
    fuseInterval -= fuseInterval <= kLongFuse ? kSlowShorten : kFastShorten;
    fuseTimer = fuseInterval;
    return fuseInterval <= 0.0f;
}

void Bomb::Fly(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    velocity.y = std::min(velocity.y + kGravity * dt, kMaxFall);
    float vx = velocity.x;
    float vy = velocity.y;
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, GameWide().collisionPoolId, kSearchStep);
    if (vx == 0.0f)
        velocity.x = -velocity.x;
    // On a vertical stop the stored speed is reversed and halved, while this update's move uses
    // the zeroed vy. A hop set since the last Fly keeps its speed instead.
    if (vy == 0.0f && !bounced)
        velocity.y *= kBounceLoss;
    bounced = false;
    box.x += vx * dt;
    box.y += vy * dt;
}

void Bomb::Update(float dt) {
    if (BurnFuse(dt))
        Blast(true);
    // Fly still runs for a bomb the fuse has just set off.
    Fly(dt);
    // A bomb the fuse has just set off does not go off a second time.
    if (dead)
        return;
    if (GameObject* hero = sighting::Hero(); hero && RectsOverlap(hero->box, box)) {
        // The touch itself hurts the hero, and Blast(false) then spares him a second hit from the
        // same bomb.
        hero->NotifyDamage(nullptr, kBlastDamage);
        Blast(false);
    }
}

void Bomb::Blast(bool hurtHero) {
    const GenericRect<float> blast = BlastRect();
    dead = true;
    if (GameObject* hero = sighting::Hero(); hurtHero && hero && RectsOverlap(hero->box, blast))
        hero->NotifyDamage(nullptr, kBlastDamage);
    // The thrower is hurt only while alive and inside the square, and the bomb is passed as the
    // source.
    if (thrower && !thrower->IsDead() && RectsOverlap(thrower->box, blast))
        thrower->NotifyDamage(this, kBlastDamage);
    SpawnAnimatedParticle(tarn::TruncateToInt(blast.x), tarn::TruncateToInt(blast.y - 10.0f), 0.0f, 0.0f, 7, 1.0f, 0,
                          kExplosion);
    PlaySoundAtObject(this, kBoom, 100.0f, 1.0f, {});
}

void Bomb::NotifyDamage(GameObject*, int32_t) {
    if (dead)
        return;
    Blast(true);
}

void Bomb::NotifyCollision(GameObject* other) {
    // Only a slippery block met at a vertical speed of at most 0.5 starts a hop: a speed of 0.2
    // becomes -0.5, and -0.5 stays as it is.
    if (!other || !other->Is(TypeId<SlipperyBlock>()) || std::fabs(velocity.y) > kIceHop)
        return;
    velocity.x = launchVelocity.x;
    velocity.y = std::min(velocity.y, -kIceHop);
    bounced = true;
}

void Bomb::Render() {
    // The blink frame picks row 0 or row 1 of the sheet.
    sprite.SetClip(0, frame * 16, 16, 16);
    sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y), 0.0);
}
