#pragma once
// The bear boss's bomb: it falls, digs into the ground, waits out its fuse
// unseen and erupts as a tall blast column that hurts the hero. Nothing
// strikes it down, and it keeps going during a combo.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericRect.h"
#include "game/actors/projectiles/Projectile.h"

class BlastBomb : public Projectile {
public:
    static constexpr const char* kTypeName = "BlastBomb";
    static constexpr const char* kSheet = "kestrun:blastbear/fx blastbear6.png";
    static constexpr const char* kBlastSheet = "kestrun:blastbear/fx blastbear7.png";
    static constexpr const char* kBlastSound = "sound:echo2.wav";
    // phase
    static constexpr int32_t kFalling = -1;
    static constexpr int32_t kDigging = 1;
    static constexpr int32_t kFuse = 2;
    static constexpr int32_t kBlast = 3;
    static constexpr float kFrameTime = 0.7f;
    static constexpr int32_t kDamage = 6;

    // A pool slot: dead.
    BlastBomb();
    BlastBomb(int32_t x, int32_t y, GameObject* launcher, float fuse);
    BlastBomb(const BlastBomb&) = default;
    BlastBomb& operator=(const BlastBomb&) = default;
    ~BlastBomb() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject*, int32_t) override {}

    GameObject* launcher = nullptr;  // not owned
    GenericRect<float> blastRect;
    int32_t phase = kFalling;
    bool landed = false;
    float fuse = 0.0f;
    float frameTimer = kFrameTime;
    Sprite blastSprite;
};
