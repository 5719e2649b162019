/*
 * Drives a one-shot tube by the hero's horizontal distance. Within 64 pixels it shakes and arms
 * itself; once armed, within 48 pixels it starts its spit row. On that row's second column,
 * MyBehavior launches one head toward the hero. AnimationEnd then parks the tube on a single spent
 * frame, so it never spits twice.
 */
#include "game/actors/monsters/blobs/BlobbyTube.h"

#include <cmath>
#include <cstdlib>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/projectiles/BlobbyHead.h"
#include "game/world/ActorMakers.h"

namespace {

constexpr float kShakeReach = 64.0f;
constexpr float kSpitReach = 48.0f;
constexpr float kHeadSpeed = 12.0f;

}  // namespace

BlobbyTube::BlobbyTube() {
    OBJ_REGISTER();
}

BlobbyTube::BlobbyTube(float x, float y) : Monster(x, y, 11, 0) {
    OBJ_REGISTER();
    triggered = false;
    LoadSprites();
    box.w = 16.0f;
    box.h = 32.0f;
    sprSizeX = 16;
    sprSizeY = 48;
    health = 9999;
    damageY = 0.0f;
    MaxFrames = 8;
    SprDelay = SprMaxDelay = 3.0f;
    spiky = false;
    flipOnDir = false;
    ignoreGround = true;
    canBeDamaged = false;
    dir = 1;
    shakeTimer = 0.0f;
    MonsterCollision = false;
    RenderOffsetY = 0;
    RenderOffsetX = 0;
    box.y += 16.0f;
    spat = false;
    BlinkOnDamage = false;
    immune = true;
}

void BlobbyTube::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    todo = kWaiting;
    solid = false;
}

void BlobbyTube::MyBehavior(float dt, float* sxp, float* syp) {
    *sxp = 0.0f;
    *syp = 0.0f;
    shakeTimer -= dt;
    // std::rand() % 3 - 1 yields -1, 0 or 1, a one-pixel jitter; this runs before the hero test,
    // so a shake still dies out when no hero is found.
    RenderOffsetX = shakeTimer > 0.0f ? std::rand() % 3 - 1 : 0;
    GameObject* hero = sighting::Hero();
    if (!hero)
        return;
    // Only the gap between the centres' x matters; height is ignored.
    const float e = std::fabs(sighting::Centre(box).x - sighting::Centre(hero->box).x);
    if (todo == kWaiting) {
        // Arming and spitting sit in exclusive branches, so they need at least two separate
        // updates.
        if (triggered) {
            if (e <= kSpitReach) {
                todo = kSpitting;
                sprX = 0;
                sprY = 1;
                SprDelay = SprMaxDelay = 0.7f;
            }
        } else if (e <= kShakeReach) {
            sprY = 3;
            shakeTimer = 2.0f;
            triggered = true;
        }
    } else if (todo == kSpitting && sprX == 1 && !spat) {
        // dir is 1 when the tube stands at or right of the hero, sending the head left at -12. The
        // head gets no maker, so the blob it may become is tied to none.
        dir = box.x >= hero->box.x ? 1 : 0;
        const GenericPoint<float> centre = sighting::Centre(box);
        MakeInCurrentState(BlobbyHead({centre.x - (dir != 0 ? 3.0f : 2.0f), centre.y + 4.0f},
                                      {dir != 0 ? -kHeadSpeed : kHeadSpeed, 0.0f}, nullptr));
        spat = true;
        shakeTimer = 0.5f;
    }
}

void BlobbyTube::AnimationEnd() {
    if (todo != kSpitting)
        return;
    sprX = 0;
    sprY = 2;
    MaxFrames = 1;
    SprDelay = SprMaxDelay = 8.0f;
    todo = kSpent;
}
