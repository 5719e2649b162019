#pragma once
// The bomber's bomb: it bounces, blinks faster and faster and blows up in a
// 32 x 32 blast when its fuse runs out, when it touches the hero or when
// anything strikes it. The blast hurts the hero and its own thrower.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/actors/projectiles/Projectile.h"

class StillBomber;

class Bomb : public Projectile {
public:
    static constexpr const char* kTypeName = "Bomb";
    static constexpr const char* kSheet = "kestrun:cold/fx bomber.png";
    static constexpr const char* kExplosion = "kestrun:fx explosao big.png";
    static constexpr const char* kBoom = "sound:boom.wav";
    static constexpr float kFuse = 4.0f;
    static constexpr int32_t kBlastDamage = 5;

    // A pool slot: dead.
    Bomb();
    Bomb(int32_t x, int32_t y, GenericPoint<float> velocity, StillBomber* thrower);
    Bomb(const Bomb&) = default;
    Bomb& operator=(const Bomb&) = default;
    ~Bomb() override = default;

    void Update(float dt) override;
    void Render() override;
    // On ice it keeps its launch speed and hops on.
    void NotifyCollision(GameObject* other) override;
    // Any strike sets it off.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // The blast's reach around the bomb's centre.
    GenericRect<float> BlastRect() const;

    // Not owned: asked and hurt by the blast.
    StillBomber* thrower = nullptr;
    bool bounced = false;
    int32_t frame = 0;
    float fuseTimer = kFuse;
    float fuseInterval = kFuse;
    GenericPoint<float> velocity;
    GenericPoint<float> launchVelocity;

private:
    // Burns the fuse; true when it has burnt out.
    bool BurnFuse(float dt);
    void Fly(float dt);
    // The blast; the hero is tested against it when hurtHero is set.
    void Blast(bool hurtHero);
};
