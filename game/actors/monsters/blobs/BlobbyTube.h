#pragma once
// The blob tube: it shakes when the hero comes near, spits one head
// straight at him when he comes nearer, and is spent. Nothing hurts it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class BlobbyTube : public Monster {
public:
    static constexpr const char* kTypeName = "BlobbyTube";
    static constexpr const char* kSheet = "kestrun:blobby tube.png";
    // The class states: waiting, spitting, spent.
    static constexpr int32_t kWaiting = 7;
    static constexpr int32_t kSpitting = 9;
    static constexpr int32_t kSpent = 10;

    // A pool slot: dead.
    BlobbyTube();
    BlobbyTube(float x, float y);
    BlobbyTube(const BlobbyTube&) = default;
    BlobbyTube& operator=(const BlobbyTube&) = default;
    ~BlobbyTube() override = default;

    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sxp, float* syp) override;

    bool spat = false;
    bool triggered = false;
    float shakeTimer = 0.0f;
};
