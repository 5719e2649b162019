#pragma once
// A small turret fixed to a ceiling, wall or floor. It sweeps its barrel
// back and forth through five positions and fires a pellet at each stop.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/monsters/Monster.h"

class RotateTurret : public Monster {
public:
    static constexpr const char* kTypeName = "RotateTurret";
    static constexpr const char* kSheet = "kestrun:wallie.png";
    static constexpr const char* kHitSound = "sound:porrada.wav";
    static constexpr int32_t kAimCount = 5;
    // The wait from a step to its shot, and from a shot to the next step.
    static constexpr float kAimTime = 4.0f;
    static constexpr float kReloadTime = 6.0f;
    // Its states.
    static constexpr int32_t kTurn = 7;
    static constexpr int32_t kAimHeld = 9;
    static constexpr int32_t kFiring = 8;
    static constexpr int32_t kPause = 5;

    // A pool slot: dead.
    RotateTurret();
    // A turret on the cell at (x, y) that shoots into its lower (0), left
    // (1), upper (2) or right (3) half.
    RotateTurret(float x, float y, int32_t orientation);

    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void LoadSprites() override;
    bool OnAttack() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    // The pellet's start and velocity for an orientation and a barrel
    // position, from the box centre; an orientation the turret does not
    // know shoots as one on the ceiling.
    struct Shot {
        GenericPoint<float> from;
        GenericPoint<float> speed;
    };
    static Shot ShotFor(int32_t orientation, int32_t aim, GenericPoint<float> centre);

    int32_t aim = 0;  // the barrel position, 0 to 4; also the frame column
};
