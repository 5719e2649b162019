/*
 * Each small blob plays its appearing row once and then sits in row 1. It acts only while its
 * owner is gathering, and only after waitTimer has dropped below zero does it crawl towards the
 * owner at kCrawlSpeed. When a small square at its middle touches the owner's box, it dies and
 * adds one to the owner's absorbed count. It also dies as soon as its owner is dead.
 */
#include "game/actors/monsters/blobs/BlobbestBlob.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "objects/collision/RectGeometry.h"

namespace {

constexpr float kCrawlSpeed = 5.0f;

}  // namespace

BlobbestBlob::BlobbestBlob() {
    OBJ_REGISTER();
}

BlobbestBlob::BlobbestBlob(float x, float y, Blobbest* owner) : Monster(x, y, 99, 0), owner(owner) {
    OBJ_REGISTER();
    SetUp();
    health = 1;
    chanceDirOnAttack = true;
}

void BlobbestBlob::SetUp() {
    sprite = blocks::LevelSprite(kSheet);
    masterchangedirDelay = 1.0f;
    BlinkOnDamage = false;
    box.w = 16.0f;
    box.h = 4.0f;
    RenderOffsetY = 11;
    RenderOffsetX = 0;
    solid = false;
    MonsterCollision = false;
    forceMonsterCollision = true;
    spiky = true;
    sprY = 0;
    sprX = 0;
    dir = 1;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = 0.8f;
    appearing = true;
    idleFrame = 6;
    CanJump = false;
    sprSizeX = 16;
    sprSizeY = 16;
    waitTimer = 10.0f;
    showCB = false;
}

void BlobbestBlob::LoadSprites() {
    SetUp();
}

void BlobbestBlob::AnimationEnd() {
    if (!appearing)
        return;
    sprY = 1;
    sprX = 0;
    MaxFrames = 1;
    appearing = false;
}

void BlobbestBlob::MyBehavior(float dt, float* sxp, float*) {
    *sxp = 0.0f;
    if (!owner)
        return;
    if (owner->IsDead()) {
        health = 0;
        return;
    }
    // Returning here also freezes waitTimer, so the 10-unit wait counts only time spent gathering.
    if (!owner->gathering)
        return;
    if (waitTimer < 0.0f) {
        // The blob faces left (dir 1) when the owner is at or left of it.
        dir = owner->box.x <= box.x ? 1 : 0;
        *sxp = dir != 0 ? -kCrawlSpeed : kCrawlSpeed;
        sprY = 2;
        MaxFrames = 1;
    }
    waitTimer -= dt;
    // The probe is 4 by 4 at the middle of the box top. With box.x 100 and width 16, it spans x
    // 106 to 110.
    if (RectsOverlap(owner->box, {box.x + box.w / 2.0f - 2.0f, box.y, 4.0f, 4.0f})) {
        // Absorbed: gone without a score.
        health = 0;
        owner->absorbed += 1;
    }
}
