#pragma once
// The storm boss's small energy bullet: it flies straight on at one speed,
// hurts the hero on every frame it touches him (his own hurt time keeps
// that to one hit at a time), passes through walls for a moment after its
// launch and bursts on the first wall after that. It ends with the boss
// that fired it and flies on while a combo runs.
#include <cstdint>

#include "engine/image/Animation.h"
#include "game/actors/projectiles/Projectile.h"

class DurrBullet : public Projectile {
public:
    static constexpr const char* kTypeName = "DurrBullet";
    static constexpr const char* kSheet = "kestrun:aqua/fx thundeer 1.png";
    static constexpr const char* kBurst = "kestrun:fx explosao peq.png";
    static constexpr float kSpeed = 10.0f;
    static constexpr float kGraceTime = 3.0f;
    static constexpr int32_t kDamage = 4;
    // Each sheet row shows one direction, in steps of this many degrees.
    static constexpr float kDegreesPerRow = 22.0f;

    // A pool slot: dead.
    DurrBullet();
    // At (x, y) flying toward the angle in degrees (0 right, growing
    // downwards).
    DurrBullet(int32_t x, int32_t y, float degrees, GameObject* launcher);
    DurrBullet(const DurrBullet&) = default;
    DurrBullet& operator=(const DurrBullet&) = default;
    ~DurrBullet() override = default;

    void Update(float dt) override;
    void Render() override;

    // The boss that fired it; not owned, asked only.
    GameObject* launcher = nullptr;
    float graceTimer = kGraceTime;  // passes through walls while above 0
    float angle = 0.0f;             // radians
    Animation animation;
};
