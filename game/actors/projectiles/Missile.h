#pragma once
// The homing rocket: it flies at a steady speed along its heading and, once
// its launch delay is over and while its homing time lasts, turns its
// heading towards its target at a set rate. It leaves smoke, hurts the hero
// it meets and explodes on the hero, on blocks (unless it passes through
// them while it homes) or when struck. A large variant belongs to the big
// robot boss: it keeps its launch heading and leaves no smoke.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class Missile : public Projectile {
public:
    static constexpr const char* kTypeName = "Missile";
    static constexpr const char* kSheet = "kestrun:missile.png";
    static constexpr const char* kLargeSheet = "kestrun:final1/fx titanbot7.png";
    static constexpr const char* kSmoke = "kestrun:fx missile.png";
    static constexpr const char* kExplosion = "kestrun:fx explosao peq.png";
    static constexpr const char* kLargeExplosion = "kestrun:fx explosao big.png";
    static constexpr const char* kLaunchSounds[2] = {"sound:hit3.wav", "sound:hit5.wav"};
    static constexpr const char* kCutSound = "sound:hit9.wav";
    static constexpr const char* kBoomSound = "sound:boom.wav";
    static constexpr float kMaxDistance = 800.0f;
    static constexpr int32_t kHeroDamage = 4;

    // A pool slot: dead.
    Missile();
    // A missile at (x, y) fired by the launcher at the target. steering.x
    // is the turn rate in degrees per time unit, steering.y the speed;
    // heading is in radians (0 right, y downwards).
    Missile(int32_t x, int32_t y, GameObject* launcher, GameObject* target, GenericPoint<float> steering,
            float heading, float launchDelay, float homingTime, bool passThrough, bool large);
    Missile(const Missile&) = default;
    Missile& operator=(const Missile&) = default;
    ~Missile() override = default;

    void Update(float dt) override;
    void Render() override;
    // No source: it explodes. The hero cuts only a monster's missile, and
    // only once its launch delay is over.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // The sheet row that shows a heading of whole degrees, and the offset
    // behind the missile where its smoke is left.
    static int32_t RowForDegrees(int32_t degrees);
    static GenericPoint<float> SmokeOffsetForDegrees(int32_t degrees);

    // Not owned: compared and asked only while the level runs.
    GameObject* launcher = nullptr;
    GameObject* target = nullptr;
    float smokeTimer = 0.0f;
    float homingTime = 0.0f;
    float launchDelay = 0.0f;
    float frameTimer = 1.0f;
    GenericPoint<float> steering;
    float heading = 0.0f;
    bool passThrough = false;
    bool large = false;

private:
    // The heading in degrees after this update's turn towards the target.
    float Steer(float dt);
    void Smoke();
    bool HitsHero();
    bool HitsBlock();
};
