#pragma once
// The titan's detachable hand. It follows the titan with a small bob until
// the titan orders an attack through `pendingState`, which the hand takes
// once its bob is near its rest height: a low sweep to the left, or a rise
// to the titan's top, an aim at the hero and a slam that shakes the screen.
// Either way it comes back and hands control to the titan by setting the
// titan's phase to 0. On its way back it is a platform for a hero above it.
// It never loses health to hits; it dies with the titan.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "game/actors/monsters/Monster.h"

class TitanBot;

class TitanHand : public Monster {
public:
    static constexpr const char* kTypeName = "TitanHand";

    // The states (`state`).
    static constexpr int32_t kFollow = 0;
    static constexpr int32_t kLower = 1;
    static constexpr int32_t kSweepWindUp = 2;
    static constexpr int32_t kReturn = 3;
    static constexpr int32_t kRise = 4;
    static constexpr int32_t kAim = 5;
    static constexpr int32_t kSlam = 6;
    static constexpr int32_t kRest = 7;
    static constexpr int32_t kSweep = 20;
    // What touching the moving hand costs the hero.
    static constexpr int32_t kSweepDamage = 4;
    static constexpr int32_t kSlamDamage = 5;

    // A pool slot: dead, no pictures.
    TitanHand();
    // At (x, y), belonging to the titan.
    TitanHand(float x, float y, TitanBot* titan);
    TitanHand(const TitanHand&) = default;
    TitanHand& operator=(const TitanHand&) = default;
    ~TitanHand() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyCollision(GameObject*) override {}
    bool canForceUpdate() override { return true; }
    int32_t hasPerspective() override { return 1000; }
    bool canForceRender() override { return false; }

    TitanBot* titan = nullptr;
    int32_t anchorX = 0;
    int32_t baseY = 0;
    int32_t targetX = 0;
    Sprite thrusterSprite;
    float timer = 0.0f;
    float bobPhase = 0.0f;
    int32_t state = kFollow;
    int32_t pendingState = 0;

private:
    void StateStep(float dt, GameObject* hero);
    void ReturnStep(GameObject* hero);
    void SlamStep(float dt);
    // A platform only for a hero above it.
    void SolidOverHero(const GameObject* hero) { solid = box.y >= hero->box.y + hero->box.h; }
};
