#pragma once
// An eye in the wall that opens when the hero comes near, shoots one aimed
// pellet, and closes again. It can only be hurt while it is open; a strike
// on the closed eye just rings off it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class NastyEye : public Monster {
public:
    static constexpr const char* kTypeName = "NastyEye";
    static constexpr const char* kSheet = "kestrun:bulleteye.png";
    static constexpr const char* kShieldSound = "sound:invulnerability.wav";
    static constexpr const char* kHitSound = "sound:porrada.wav";
    static constexpr float kReach = 80.0f;
    static constexpr float kShotSpeed = 14.0f;
    // Drawn behind everything else.
    static constexpr int32_t kDepth = -999;
    // Its states.
    static constexpr int32_t kClosed = 7;
    static constexpr int32_t kOpen = 10;
    // Its rows: closed, opening, shooting, closing.
    static constexpr int32_t kOpeningRow = 1;
    static constexpr int32_t kShootingRow = 2;
    static constexpr int32_t kClosingRow = 3;

    // A pool slot: dead.
    NastyEye();
    // An eye in the wall cell at (x, y).
    NastyEye(float x, float y);

    int32_t hasPerspective() override { return kDepth; }
    void Damaged(GameObject* source, int32_t amount) override;
    void FrameAdvanced() override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    // Whether the frame shown has the eye open.
    bool IsOpen() const;
};
