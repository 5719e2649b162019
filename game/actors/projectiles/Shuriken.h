#pragma once
// The thrown star, shared by many throwers. Its look and some of its rules
// depend on who threw it: the boss MoleNinja throws a big boomerang star,
// the second hero a small star that hurts whatever it meets, and everyone
// else a plain pellet that hurts only the hero.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class Shuriken : public Projectile {
public:
    static constexpr const char* kTypeName = "Shuriken";
    static constexpr const char* kBossStar = "kestrun:shuriken.png";
    static constexpr const char* kHeroStar = "kestrun:smolriken.png";
    static constexpr const char* kPellet = "kestrun:shoot.png";
    static constexpr const char* kExplosion = "kestrun:fx explosao peq.png";
    static constexpr const char* kCutHalves = "kestrun:fx tiro corte.png";
    static constexpr const char* kPelletSound = "sound:hit6.wav";
    static constexpr const char* kBoomSound = "sound:boom.wav";
    static constexpr const char* kCutSound = "sound:hit4.wav";
    static constexpr float kOffCameraTime = 20.0f;
    // The class whose stars fly back to it.
    static constexpr const char* kBoomerangThrower = "MoleNinja";

    // A pool slot: dead.
    Shuriken();
    // A star at (x, y) flying at `speed`. A boomerang turns back at x =
    // turnX (-1: never); explodesOnBlocks lets the level's blocks stop it.
    Shuriken(float x, float y, GenericPoint<float> speed, GameObject* thrower, int32_t turnX, bool explodesOnBlocks);
    Shuriken(const Shuriken&) = default;
    Shuriken& operator=(const Shuriken&) = default;
    ~Shuriken() override = default;

    void Update(float dt) override;
    void Render() override;
    // Only the hero's sword cuts a star, and not its own nor a boomerang.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    // Not owned: compared and asked only while the level runs.
    GameObject* thrower = nullptr;
    bool explodesOnBlocks = false;
    int32_t turnX = -1;
    bool turned = false;
    float offCameraTime = kOffCameraTime;
    bool pellet = false;

private:
    static constexpr float kHitRadius = 6.0f;

    // Whether the object's box reaches the star's hit circle.
    bool CircleHits(const GameObject* object) const;
    bool Hits(const GameObject* object) const;
    // The hero's star meets one creature; true when the star is spent.
    bool HeroStarHit(GameObject* creature);
    // Anyone else's star meets one creature; true when the star is spent.
    bool EnemyStarHit(GameObject* creature);
    // True when a block stopped the star.
    bool BlockHit();
    void Explode(GenericPoint<float> velocity, bool boom);
};
