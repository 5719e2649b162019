#pragma once
// The Blobbest's shots. The big head bounces about the arena, shrinking a
// size at each counted bounce and dropping a small blob at each other one;
// the hero's sword on it kills its owner, and after its fourth counted
// bounce the owner surfaces where it is. Small heads are the spray's shots:
// each lands once, and the larger ones leave a small blob where they land.
#include <cstdint>
#include <vector>

#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class Blobbest;
class BlobbestBlob;

class BlobbestHead : public Projectile {
public:
    static constexpr const char* kTypeName = "BlobbestHead";
    static constexpr const char* kBigSheet = "kestrun:fogo/fx blobbest1.png";
    static constexpr const char* kSmallSheet = "kestrun:fogo/fx blobbest3.png";
    static constexpr const char* kTinySheet = "kestrun:fogo/fx blobbest4.png";
    static constexpr const char* kBurst = "kestrun:fx explosao peq.png";
    static constexpr const char* kBurstSound = "sound:hit7.wav";
    // The big head's size after its last counted bounce: the owner surfaces.
    static constexpr int32_t kLastFrame = 4;
    static constexpr int32_t kTouchDamage = 4;

    // A pool slot: dead.
    BlobbestHead();
    BlobbestHead(GenericPoint<float> position, GenericPoint<float> velocity, Blobbest* owner, bool small, bool tiny);
    BlobbestHead(const BlobbestHead&) = default;
    BlobbestHead& operator=(const BlobbestHead&) = default;
    ~BlobbestHead() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // The big head's box and drawing offsets for its size (frame).
    void FitToFrame();

    // Moves the object (not yet pooled) off the level's solid blocks: its x
    // tries startX + 1, - 1, + 2, - 2, ... and keeps the first free one.
    // False (and x unchanged) when none is free within a screen's width.
    static bool PlaceOffSolid(GameObject& object, float startX);

    // Not owned: the Blobbest that spat it.
    Blobbest* owner = nullptr;
    float bounceTimer = 0.0f;
    float drawOffsetY = 16.0f;
    float drawOffsetX = 0.0f;
    bool small = false;
    bool tiny = false;
    // Not owned: the blobs it dropped; a bounce onto one does not count.
    std::vector<BlobbestBlob*> droppedBlobs;
    int32_t frame = 0;
    GenericPoint<float> headSpeed;

private:
    // The big head's vertical contact: the new vertical speed in vy, a
    // size lost or a blob dropped, or at the last size its owner brought up
    // and the head over.
    void BigBounce(float& vy);
    bool OnDroppedBlob() const;
    // A small blob of the owner at the head's feet; null when no pool took
    // it.
    BlobbestBlob* DropBlob(bool placeOffSolid);
};
