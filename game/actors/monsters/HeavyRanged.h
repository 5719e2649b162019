#pragma once
// The big shooting robot: it stands, turns to the hero, winds up and fires
// bursts of three stars. Outside a combo a hit only makes it flinch; while
// winding up close to the hero it offers a combo, and only combo hits take
// its health. Its death opens the wall it guards and tells the level
// script.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class HeavyRanged : public Monster {
public:
    static constexpr const char* kTypeName = "HeavyRanged";
    static constexpr const char* kSheet = "kestrun:robot ranged big.png";
    static constexpr const char* kHitSound = "sound:hit2.wav";
    static constexpr const char* kComboSound = "sound:yay4.wav";
    static constexpr const char* kDeathCall = "diedRanged";
    static constexpr const char* kWallEvent = "wall1";
    // How close (centre to centre) the hero must be for the combo offer.
    static constexpr float kComboReach = 44.0f;
    static constexpr float kHitSoundCooldown = 8.0f;
    // The class states.
    static constexpr int32_t kStand = 100;
    static constexpr int32_t kFire = 101;
    static constexpr int32_t kFlinch = 5;

    HeavyRanged();
    HeavyRanged(float x, float y);
    static HeavyRanged ForMap(float x, float y);

    void LoadSprites() override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void PrepareAttackIdle() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    float hitSoundCooldown = 0.0f;

private:
    // The combo offer, when the hero is close enough.
    void OfferCombo();
    void Fire();
};
