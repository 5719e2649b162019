#pragma once
// The storm boss's shock wave: it rises out of the floor at the boss's
// feet, then runs along the floor, hurting the hero on every frame it
// touches him, until the floor ahead ends. Walls do not stop it. It ends
// with the boss that made it and runs on while a combo runs.
#include <cstdint>

#include "engine/image/Animation.h"
#include "game/actors/projectiles/Projectile.h"

class DurrWave : public Projectile {
public:
    static constexpr const char* kTypeName = "DurrWave";
    static constexpr const char* kSheet = "kestrun:aqua/fx thundeer 2.png";
    static constexpr float kSpeed = 6.0f;
    static constexpr int32_t kDamage = 5;
    static constexpr int32_t kRising = 0;
    static constexpr int32_t kRunning = 1;

    // A pool slot: dead.
    DurrWave();
    // Rising at the feet (x, y), then running right (direction 0) or left
    // (1).
    DurrWave(int32_t x, int32_t y, int32_t direction, GameObject* launcher);
    DurrWave(const DurrWave&) = default;
    DurrWave& operator=(const DurrWave&) = default;
    ~DurrWave() override = default;

    void Update(float dt) override;
    void Render() override;

    // The boss that made it; not owned, asked only.
    GameObject* launcher = nullptr;
    int32_t direction = 0;
    Animation animation;
};
