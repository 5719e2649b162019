#pragma once
// A fixed gun that faces one way for its whole life. When the hero comes
// within reach it charges with a whine, fires one heavy bullet ahead with a
// muzzle flash and rests before it watches again. It stands on the ground,
// is solid, does not hurt on touch, and breaks in two when destroyed.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Turret : public Monster {
public:
    static constexpr const char* kTypeName = "Turret";
    static constexpr const char* kSheet = "kestrun:turret.png";
    static constexpr const char* kFlash = "kestrun:fx turret.png";
    static constexpr const char* kChargeSound = "sound:charging my lazor 3.wav";
    static constexpr const char* kShotSound = "sound:pew2.wav";
    // How near (centre to centre) the hero must come to start a charge.
    static constexpr float kReach = 96.0f;
    // The rest after a shot before it watches again.
    static constexpr float kRest = 12.0f;
    static constexpr float kBulletSpeed = 10.0f;
    // Its states.
    static constexpr int32_t kWatching = 7;
    static constexpr int32_t kFiring = 8;
    static constexpr int32_t kCharging = 9;

    // A pool slot: dead.
    Turret();
    // A turret on the cell at (x, y), facing right for dir 0 and left
    // otherwise.
    Turret(float x, float y, int32_t dir, int32_t classNumber);

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;
};
