/*
 * Moves the Blobbest's heads each update: gravity first, then MoveAndCollide, and a horizontal
 * stop reverses the head. A small head ends at its first vertical stop, and the non-tiny kind
 * leaves a blob that PlaceOffSolid pushes clear of solid blocks. The big head handles each ground
 * contact in BigBounce, which sets its upward speed, may shrink it through frame and FitToFrame,
 * and drops blobs it remembers in droppedBlobs. At the last size BigBounce brings the owner up and
 * ends the head. Only the big head can be burst by the hero, and that is reported to its owner.
 */
#include "game/actors/projectiles/BlobbestHead.h"

#include <cmath>
#include <cstdlib>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/actors/monsters/blobs/BlobbestBlob.h"
#include "game/world/ActorMakers.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kBigGravity = 2.5f;
constexpr float kSmallGravity = 5.5f;
constexpr float kSearchStep = 0.5f;
constexpr float kBounceSpeed = -13.0f;
constexpr float kShrinkLift = 1.2f;
// How far PlaceOffSolid looks either side.
constexpr int32_t kPlaceReach = 160;

// One entry per big-head frame: the square box side, and the offsets that place its 32-pixel cell
// over that box.
struct Size {
    float side;
    float offsetY;
    float offsetX;
};
// The big head by frame: it shrinks at each counted bounce.
constexpr Size kSizes[BlobbestHead::kLastFrame] = {
    {28.0f, 3.0f, 0.0f}, {24.0f, 8.0f, 0.0f}, {16.0f, 16.0f, 4.0f}, {8.0f, 25.0f, 8.0f}};

}  // namespace

BlobbestHead::BlobbestHead() {
    OBJ_REGISTER();
}

BlobbestHead::BlobbestHead(GenericPoint<float> position, GenericPoint<float> velocity, Blobbest* owner, bool small,
                           bool tiny)
    : owner(owner), small(small), tiny(tiny), headSpeed(velocity) {
    OBJ_REGISTER();
    origin = position;
    box = {position.x, position.y, 16.0f, 16.0f};
    dead = false;
    frameColumn = 0;
    frameRow = 0;
    solid = false;
    maxDistance = 1800.0f;
    // The big head's 16 by 16 box is replaced by FitToFrame on its first update.
    if (!small) {
        sprite = blocks::LevelSprite(kBigSheet);
    } else if (tiny) {
        sprite = blocks::LevelSprite(kTinySheet);
        box.w = box.h = 8.0f;
    } else {
        sprite = blocks::LevelSprite(kSmallSheet);
        box.w = box.h = 10.0f;
    }
}

bool BlobbestHead::PlaceOffSolid(GameObject& object, float startX) {
    PoolManager* pools = blocks::Pools();
    // An object already clear of solid blocks, or one with no pools to test against, is left where
    // it is.
    if (!pools || !Collision::TouchesSolidBlock(&object, *pools, object.box))
        return true;
    const float original = object.box.x;
    for (int32_t n = 1; n <= kPlaceReach; ++n) {
        // At each distance the positive offset is tried first, so a tie goes right. Offsets count
        // from startX, not from the current x.
        for (const int32_t sign : {1, -1}) {
            object.box.x = startX + static_cast<float>(sign * n);
            if (!Collision::TouchesSolidBlock(&object, *pools, object.box))
                return true;
        }
    }
    object.box.x = original;
    return false;
}

void BlobbestHead::FitToFrame() {
    // At kLastFrame or beyond, the box keeps its previous size.
    if (frame < 0 || frame >= kLastFrame)
        return;
    const Size& size = kSizes[frame];
    box.w = box.h = size.side;
    drawOffsetY = size.offsetY;
    drawOffsetX = size.offsetX;
}

BlobbestBlob* BlobbestHead::DropBlob(bool placeOffSolid) {
    // The blob starts at the head's x, with its top 4 pixels above the head's bottom edge.
    BlobbestBlob blob(box.x, box.y + box.h - 4.0f, owner);
    if (placeOffSolid)
        PlaceOffSolid(blob, std::trunc(box.x));
    return MakeInCurrentState(blob);
}

bool BlobbestHead::OnDroppedBlob() const {
    for (BlobbestBlob* blob : droppedBlobs) {
        if (blob->IsDead())
            continue;
        // A blob counts as underfoot when the head's box meets an 8 by 4 strip on its top,
        // starting 2 pixels left of its centre.
        if (RectsOverlap(box, {blob->box.x + blob->box.w / 2.0f - 2.0f, blob->box.y, 8.0f, 4.0f}))
            return true;
    }
    return false;
}

void BlobbestHead::BigBounce(float& vy) {
    PoolManager* pools = blocks::Pools();
    const GenericRect<float> feet{box.x + box.w / 2.0f - 3.0f, box.y + box.h, 6.0f, 8.0f};
    // A vertical stop with no solid under the 6 by 8 feet area, such as a ceiling, leaves vy at
    // zero and changes nothing else.
    if (!pools || !Collision::TouchesSolidBlock(this, *pools, feet))
        return;
    // Contacts within one time unit of a counted bounce still bounce and may drop a blob, but do
    // not shrink the head.
    const bool counted = bounceTimer <= 0.0f;
    if (counted) {
        frame += 1;
        bounceTimer = 1.0f;
    }
    // Each size bounces lower: frame 1 gives 1 * 1.2 - 13 = -11.8, and frame 3 gives -9.4.
    vy = static_cast<float>(frame) * kShrinkLift + kBounceSpeed;
    // Each bounce keeps between 70 and 99 percent of the horizontal speed.
    headSpeed.x *= static_cast<float>(70 + std::rand() % 30) / 100.0f;
    if (OnDroppedBlob()) {
        // Landing on its own blob does not count as a bounce.
        if (counted)
            frame -= 1;
        return;
    }
    if (frame == kLastFrame) {
        // Its owner comes up where the head is now; the head still makes
        // this update's move and may still strike the hero on the way.
        if (owner) {
            owner->hidden = false;
            owner->gathering = true;
            owner->sprY = 0;
            owner->sprX = 0;
            owner->MaxFrames = 1;
            // The owner faces left when the head was moving left or standing still, and it rises
            // by kUnderground at the head's x.
            owner->dir = headSpeed.x <= 0.0f ? 1 : 0;
            owner->box.y -= Blobbest::kUnderground;
            owner->box.x = box.x;
        }
        dead = true;
        return;
    }
    // Any bounce that neither lands on a dropped blob nor ends the head leaves a blob, whether or
    // not it was counted.
    if (BlobbestBlob* blob = DropBlob(false))
        droppedBlobs.push_back(blob);
}

void BlobbestHead::Update(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    bounceTimer -= dt;
    // A non-tiny small head's frame follows its vertical speed: 0 while rising, 1 below 2, and 2
    // from there on.
    if (small) {
        headSpeed.y += kSmallGravity * dt;
        if (!tiny)
            frame = headSpeed.y < 0.0f ? 0 : (headSpeed.y < 2.0f ? 1 : 2);
    } else {
        headSpeed.y += kBigGravity * dt;
        // The size is fitted before the move, so a shrink made in BigBounce shows from the next
        // update.
        FitToFrame();
    }
    float vx = headSpeed.x;
    float vy = headSpeed.y;
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, GameWide().collisionPoolId, kSearchStep);
    if (vx == 0.0f)
        headSpeed.x = -headSpeed.x;
    // A small head ends on any vertical stop, ceiling included, and returns before the hero check,
    // so it cannot hurt him in that update.
    if (vy == 0.0f) {
        if (small) {
            dead = true;
            if (!tiny)
                DropBlob(true);
            return;
        }
        BigBounce(vy);
    }
    headSpeed.y = vy;
    box.x += vx * dt;
    box.y += vy * dt;
    if (GameObject* hero = sighting::Hero(); hero && RectsOverlap(hero->box, box))
        hero->NotifyDamage(this, kTouchDamage);
}

void BlobbestHead::NotifyDamage(GameObject* source, int32_t) {
    // Small heads ignore every blow, and big ones ignore blows from anything but the hero; a null
    // source still bursts a big head.
    if (small || (source && source != sighting::Hero()))
        return;
    blocks::PlayEffect(kBurstSound);
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 6, 1.0f, 0, kBurst);
    dead = true;
    // The owner hears of it with no source and kHeadStruck as the amount.
    if (owner)
        owner->NotifyDamage(nullptr, Blobbest::kHeadStruck);
}

void BlobbestHead::Render() {
    // Big frames are 32-pixel cells drawn shifted by the size's offsets; small frames are 16-pixel
    // cells drawn at the box.
    const int32_t cell = small ? 16 : 32;
    sprite.SetClip(cell * frame, 0, cell, cell);
    sprite.SetFlip(headSpeed.x > 0.0f ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
    if (small)
        sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y), 0.0);
    else
        sprite.Render(blocks::ScreenX(box.x - drawOffsetX), blocks::ScreenY(box.y - drawOffsetY), 0.0);
}
