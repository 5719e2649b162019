#pragma once
// A big mouth of the cold places. When the hero comes near it opens and for
// a long while either sucks him towards it or blows him away, by setting
// the hero's wind while he stands in the narrow cone before it; then it
// closes and rests. It never turns.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Succinator : public Monster {
public:
    static constexpr const char* kTypeName = "Succinator";
    static constexpr const char* kSheet = "kestrun:cold/succinator.png";
    static constexpr const char* kBreath = "kestrun:cold/fx succinator.png";
    static constexpr float kWakeReach = 200.0f;
    static constexpr int32_t kWindReachSquared = 16384;
    // Half the cone's width, in degrees, about the facing direction.
    static constexpr float kConeHalf = 11.0f;
    static constexpr float kWindPush = 4.0f;
    static constexpr float kLeastForce = 0.3f;
    static constexpr float kMostForce = 1.2f;
    // How many wraps of its two-frame row the wind lasts.
    static constexpr float kBlowWraps = 20.0f;
    // Its states.
    static constexpr int32_t kIdle = 7;
    static constexpr int32_t kOpenWide = 8;
    static constexpr int32_t kOpening = 9;
    static constexpr int32_t kClosing = 10;
    static constexpr int32_t kResting = 999;

    // A pool slot: dead.
    Succinator();
    // A mouth on the cell at (x, y), facing left or right, that blows
    // (spits) or sucks.
    Succinator(float x, float y, bool facingLeft, bool spits, int32_t classNumber);

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    // The wind the hero's box gets from a mouth facing left (dir not 0) or
    // right, sucking or blowing, whose box is `mouth`; 0 outside the cone.
    static float WindOn(const GenericRect<float>& mouth, int32_t dir, bool spits, const GenericRect<float>& hero);

    float wraps = 0.0f;  // wraps of the animation row still to come
    bool spits = false;  // blows instead of sucking
};
