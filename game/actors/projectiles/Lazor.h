#pragma once
// The bear boss's laser: a horizontal beam of eight 32-pixel segments that
// opens, burns for a while and closes, hurting the hero who stands in it.
// Nothing strikes it down, and it keeps going during a combo.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericRect.h"
#include "game/actors/projectiles/Projectile.h"

class Lazor : public Projectile {
public:
    static constexpr const char* kTypeName = "Lazor";
    static constexpr const char* kHeadSheet = "kestrun:blastbear/fx blastbear9.png";
    static constexpr const char* kBodySheet = "kestrun:blastbear/fx blastbear10.png";
    static constexpr float kFrameTime = 0.7f;
    static constexpr int32_t kDamage = 7;
    static constexpr int32_t kSegments = 8;

    // A pool slot: dead.
    Lazor();
    // A beam from (x, y) pointing left when facing is 1, else right; the
    // last value is kept but not used.
    Lazor(int32_t x, int32_t y, GameObject* launcher, int32_t facing, float value);
    Lazor(const Lazor&) = default;
    Lazor& operator=(const Lazor&) = default;
    ~Lazor() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject*, int32_t) override {}

    GameObject* launcher = nullptr;  // not owned
    GenericRect<float> beamRect;
    int32_t segments = kSegments;
    float frameTimer = kFrameTime;
    int32_t facing = 0;
    float value = 0.0f;
    Sprite bodySprite;
};
