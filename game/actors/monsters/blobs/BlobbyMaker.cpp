/*
 * Runs a ceiling fixture's drip cycle. MyBehavior checks every ten time units whether any blob or
 * head made from this maker still lives, and only when none does lets the drip row play through.
 * AnimationEnd then releases a drip, which FallDrop drops until it meets a solid block and adds to
 * the count kept in puddle.z. Once three drips have gathered, MyBehavior clears the count and
 * makes a blob at the puddle with itself as maker, so HasLiveChild holds back further drips.
 * PreRender draws the falling drip and the puddle, whose picture grows with the count.
 */
#include "game/actors/monsters/blobs/BlobbyMaker.h"

#include <cmath>

#include "engine/render/Primitives.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/blobs/Blobby.h"
#include "game/actors/projectiles/BlobbyHead.h"
#include "game/world/Palette.h"
#include "game/world/ActorMakers.h"

namespace {

constexpr float kRestDelay = 5.0f;
constexpr float kDripDelay = 1.0f;
constexpr float kCheckPeriod = 10.0f;
constexpr float kAfterDrip = 8.0f;
constexpr float kDropGravity = 3.5f;
constexpr float kDropBaseSpeed = 5.0f;
// A drip that never leaves a block is given up after this many pixels.
constexpr int32_t kMaxRaise = 4096;

}  // namespace

BlobbyMaker::BlobbyMaker() {
    OBJ_REGISTER();
}

// The box is a 16 by 4 strip placed 16 pixels below the given cell position, and it takes neither
// damage nor monster collisions.
BlobbyMaker::BlobbyMaker(float x, float y) : Monster(x, y, 9, 0) {
    OBJ_REGISTER();
    LoadSprites();
    box.y += 16.0f;
    box.w = 16.0f;
    box.h = 4.0f;
    sprSizeX = 16;
    sprSizeY = 16;
    health = 9999;
    damageY = 0.0f;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = kRestDelay;
    spiky = false;
    flipOnDir = false;
    ignoreGround = true;
    dir = 1;
    canBeDamaged = false;
    canSpawn = false;
    MonsterCollision = false;
    RenderOffsetY = 0;
    dripTimer = kCheckPeriod;
    drop = {0.0f, 0.0f, 2.0f, 2.0f};
    puddle = {0.0f, 0.0f, 0.0f};
    dropFalling = false;
    spawnTimer = 0.0f;
    BlinkOnDamage = false;
    immune = true;
}

void BlobbyMaker::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    puddleSprite = blocks::LevelSprite(kPuddleSheet);
    todo = kIdle;
    solid = false;
}

bool BlobbyMaker::HasLiveChild() {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    // Scans every object the pool manager lists, skipping dead ones; with no pool manager it
    // reports no child, which lets the next drip start.
    const ObjectList all = pools->GetObjects(-1);
    for (int32_t i = 0; i < all.count; ++i) {
        GameObject* object = all.objects[i];
        if (object->IsDead())
            continue;
        if (object->typeNumber == TypeId<Blobby>() && static_cast<Blobby*>(object)->maker == this)
            return true;
        if (object->typeNumber == TypeId<BlobbyHead>() && static_cast<BlobbyHead*>(object)->maker == this)
            return true;
    }
    return false;
}

// Runs when the drip row has played through: the sprite returns to its resting pace, the next
// check comes after eight units instead of ten, and the 2-pixel drop starts at the box centre,
// shifted 1 pixel left to centre it.
void BlobbyMaker::AnimationEnd() {
    canSpawn = false;
    sprX = 0;
    SprDelay = SprMaxDelay = kRestDelay;
    dripTimer = kAfterDrip;
    drop.x = box.x + box.w / 2.0f - 1.0f;
    drop.y = box.y + box.h / 2.0f;
    dropFalling = true;
    dropSpeed = 0.0f;
}

void BlobbyMaker::MyBehavior(float dt, float* sxp, float* syp) {
    *sxp = 0.0f;
    *syp = 0.0f;
    dripTimer -= dt;
    // At each check the drip row restarts at a one-unit pace, and canSpawn decides whether it may
    // reach its end.
    if (dripTimer <= 0.0f) {
        sprX = 0;
        SprDelay = SprMaxDelay = kDripDelay;
        dripTimer = kCheckPeriod;
        canSpawn = !HasLiveChild();
    }
    if (!canSpawn) {
        // Held at the drip row's first frame: it never wraps, no drip starts.
        sprX = 0;
        sprY = 0;
    }
    if (dropFalling)
        FallDrop(dt);
    // While the puddle is full, dripTimer is pinned at 1, so no check or drip begins. spawnTimer
    // only runs down here, so the first full puddle forms a blob in that same update, while later
    // ones wait out the 1.0 left from the last spawn.
    if (puddle.z >= static_cast<float>(kDripsPerBlob)) {
        canSpawn = false;
        dripTimer = 1.0f;
        spawnTimer -= dt;
        if (spawnTimer <= 0.0f) {
            spawnTimer = 1.0f;
            puddle.z = 0.0f;
            // From now on the checks find a live child until no Blobby or BlobbyHead carrying this
            // maker lives.
            MakeInCurrentState(Blobby(puddle.x - 7.0f, puddle.y - 3.0f, Blobby::kFromMaker, this));
        }
    }
}

void BlobbyMaker::FallDrop(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    // The drop speeds up from a base speed: at dt 1 its first step is (3.5 + 5) = 8.5 pixels.
    dropSpeed += kDropGravity * dt;
    drop.y += (dropSpeed + kDropBaseSpeed) * dt;
    if (!Collision::TouchesSolidBlock(this, *pools, drop))
        return;
    // On contact the drop is lifted a pixel at a time until it no longer touches, so the puddle
    // sits on the block's top.
    for (int32_t i = 0; i < kMaxRaise && Collision::TouchesSolidBlock(this, *pools, drop); ++i)
        drop.y -= 1.0f;
    puddle.x = drop.x;
    puddle.y = drop.y + 1.0f;
    // puddle.z counts landed drips, not a height; the puddle takes the latest drip's position.
    puddle.z += 1.0f;
    dropFalling = false;
}

bool BlobbyMaker::PreRender() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    if (dropFalling) {
        // The drip colour comes from the level palette, with its channels read from the low byte
        // up. It is drawn as a 2 by 2 square at the drop's truncated screen position.
        const uint32_t c = CurrentPalette().levelPalette.Get(kDripColor);
        DrawSquareColor({std::trunc(drop.x - static_cast<float>(camera.x)),
                         std::trunc(drop.y - static_cast<float>(camera.y)), 2.0f, 2.0f},
                        static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                        static_cast<uint8_t>((c >> 16) & 0xFF), 255, false, 0.0f);
    }
    if (puddle.z > 0.0f) {
        // With 1, 2 or 3 drips the puddle uses column 0, 16 or 32 of its sheet, and its
        // 32-pixel-tall cell ends 2 pixels below the puddle point.
        puddleSprite.SetClip(static_cast<int>(std::trunc(puddle.z - 1.0f)) * 16, 0, 16, 32);
        puddleSprite.Render(blocks::ScreenX(puddle.x - 7.0f), blocks::ScreenY(puddle.y - 30.0f), 0.0);
    }
    return true;
}
