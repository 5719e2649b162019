#pragma once
// A blob's spat head: a shot that falls, bounces back from whatever it
// meets and hurts the hero on touch. Resting on solid ground after its
// first contact it becomes a new blob; the hero's sword bursts it.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class BlobbyHead : public Projectile {
public:
    static constexpr const char* kTypeName = "BlobbyHead";
    static constexpr const char* kSheet = "kestrun:fx blobby2.png";
    static constexpr const char* kBurst = "kestrun:fx explosao peq.png";
    static constexpr const char* kBurstSound = "sound:hit7.wav";
    static constexpr float kGravity = 2.5f;
    static constexpr int32_t kTouchDamage = 4;

    // A pool slot: dead.
    BlobbyHead();
    BlobbyHead(GenericPoint<float> position, GenericPoint<float> velocity, GameObject* maker);
    BlobbyHead(const BlobbyHead&) = default;
    BlobbyHead& operator=(const BlobbyHead&) = default;
    ~BlobbyHead() override = default;

    void Update(float dt) override;
    void Render() override;
    // Only the hero (or a blow without a source) bursts it.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // Handed on to the blob the head becomes; not owned, compared only.
    GameObject* maker = nullptr;
    GenericPoint<float> headSpeed;
    int32_t landings = 0;
};
