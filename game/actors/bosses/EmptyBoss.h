#pragma once
// The placeholder boss, fought when a level names a boss that neither a
// class nor the level script makes: a small invisible body that waits for
// the hero, drops to the ground, fills its health bar and then only stands
// and takes hits until it breaks apart.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class EmptyBoss : public Boss {
public:
    static constexpr const char* kTypeName = "EmptyBoss";
    // The states it goes through (behaviorId).
    static constexpr int32_t kWaiting = -1;
    static constexpr int32_t kEntering = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kFighting = 3;
    static constexpr int32_t kComboed = 66;
    // It wakes when the hero is within this distance and at most this far
    // below it.
    static constexpr float kWakeDistance = 196.0f;
    static constexpr float kWakeBelow = 111.0f;

    // A pool slot: dead.
    EmptyBoss();
    // At (x, y), 16 x 21, waiting for the hero, health 1.
    EmptyBoss(float x, float y);
    EmptyBoss(const EmptyBoss&) = default;
    EmptyBoss& operator=(const EmptyBoss&) = default;
    ~EmptyBoss() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;

    int32_t behaviorId = kWaiting;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float fallSpeed = 0.0f;   // the speed it drops in at
    float timer = 0.0f;       // the health fill's countdown
    bool immune = false;      // hits are refused with a sound
    RandomBag bag{4};         // never drawn from
    Sprite warning;           // the combo sign
    Sprite sprite;            // the body: no picture
    Animation animation;

private:
    // The combo on this boss: pulled by the combo's speed-up, then its
    // comboed pose at the combo's final stage.
    void ComboReaction(float dt);
    void Wake();
    // False while it is still dropping in.
    bool Enter(float dt);
};
