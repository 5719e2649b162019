#pragma once
// The turret's heavy bullet: it flies straight at a constant velocity,
// hurts the hero it meets and bursts on the hero or on anything of the
// level's blocks. The hero's sword cannot cut it.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class BulletBig : public Projectile {
public:
    static constexpr const char* kTypeName = "BulletBig";
    static constexpr const char* kSheet = "kestrun:tiro turret.png";
    static constexpr const char* kBurst = "kestrun:fx tiro turret.png";
    static constexpr float kMaxDistance = 800.0f;
    static constexpr int32_t kHeroDamage = 4;

    // A pool slot: dead.
    BulletBig();
    // A bullet fired from (x, y) by the turret; its box sits 3 lower.
    BulletBig(int32_t x, int32_t y, GenericPoint<float> velocity, GameObject* turret);
    BulletBig(const BulletBig&) = default;
    BulletBig& operator=(const BulletBig&) = default;
    ~BulletBig() override = default;

    void Update(float dt) override;
    void Render() override;
    // Bursts without a source, or struck by anything but the hero when a
    // monster fired it.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // Not owned: compared and asked only while the level runs.
    GameObject* turret = nullptr;
    GenericPoint<float> velocity;
};
