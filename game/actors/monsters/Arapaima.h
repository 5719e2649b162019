#pragma once
// A fish that leaps out of the lava at intervals and bites at the top of
// its leap. It flies through the level's blocks and keeps moving even off
// camera, so its leaps stay in time.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/monsters/Monster.h"

class Arapaima : public Monster {
public:
    static constexpr const char* kTypeName = "Arapaima";
    static constexpr const char* kSheet = "kestrun:lava fish.png";
    static constexpr const char* kBiteSound = "sound:clappa2.wav";
    // Its floor lies this far above the cell it was placed on.
    static constexpr float kFloorRise = 32.0f;
    static constexpr float kLeapSpeed = 13.0f;
    static constexpr float kStartDelay = 15.0f;
    // Its poses.
    static constexpr int32_t kRising = 7;
    static constexpr int32_t kTop = 9;
    static constexpr int32_t kFalling = 10;

    // A pool slot: dead.
    Arapaima();
    // A fish in the lava at (x, y) that leaps every `reload` time units
    // (after the leap's own 5.0) with `boost` added to its leap speed.
    Arapaima(float x, float y, int32_t reload, int32_t boost);

    bool canForceUpdate() override { return true; }
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    float startDelay = kStartDelay;
    float jumpReload = 0.0f;
    GenericPoint<float> home;
    float jumpTimer = 0.0f;
    bool submerged = true;
    bool landed = true;
    bool biteSounded = false;
    int32_t jumpBoost = 0;

private:
    float Floor() const { return home.y - kFloorRise; }
    void Pose(float sy);
};
