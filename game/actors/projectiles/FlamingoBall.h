#pragma once
// The fire boss's fireball. It waits a moment, shows, charges and then
// flies: aimed at the hero, or falling with a sideways wobble. A ball of
// the ring orbits its launcher instead until the launcher lets the ring
// go. It hurts only the hero, cannot be deflected, does not stop for a
// combo and dies with its launcher.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class FlamingFlamingo;

class FlamingoBall : public Projectile {
public:
    static constexpr const char* kTypeName = "FlamingoBall";
    static constexpr const char* kChargeSheet = "kestrun:fogo/fx flamingo 1.png";
    static constexpr const char* kFlightSheet = "kestrun:fogo/fx flamingo 2.png";
    static constexpr const char* kExplosion = "kestrun:fx explosao peq.png";
    static constexpr const char* kShowSound = "sound:fogo.wav";
    static constexpr const char* kFlightSound = "sound:atira fogo2.wav";
    static constexpr int32_t kDamage = 4;
    // How far from its launcher's centre a ring ball circles.
    static constexpr float kOrbitRadius = 22.0f;

    // A pool slot: dead.
    FlamingoBall();
    // A ball around (x, y). An index of 0 or more orders the balls of a
    // fan (each shows and fires later); a negative index is a ring ball
    // whose start angle is minus the index in degrees.
    FlamingoBall(int32_t x, int32_t y, int32_t index, FlamingFlamingo* launcher, bool aimed);
    FlamingoBall(const FlamingoBall&) = default;
    FlamingoBall& operator=(const FlamingoBall&) = default;
    ~FlamingoBall() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject*, int32_t) override {}

    // Shared by every ball: only one flight sound per so much time, however
    // many balls start together.
    static float soundCooldown;

    FlamingFlamingo* launcher = nullptr;  // not owned
    bool orbiting = false;
    bool launchSoundDone = false;
    bool flightSoundDone = false;
    float angle = 0.0f;  // radians: the orbit angle or the wobble's phase
    bool aimed = false;
    float delay = 0.0f;       // before it shows and acts
    float flightTime = 0.0f;  // before walls can stop it
    float chargeTime = 0.0f;
    Animation animation;
    GenericPoint<float> velocity;

private:
    void Charge(float dt);
    void Orbit(float dt);
    void Fly(float dt);
    void StartFlight();
    // Its falling look: turned a quarter.
    bool Falling() const { return !aimed && !orbiting && velocity.y != 0.0f; }
};
