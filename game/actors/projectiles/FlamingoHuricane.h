#pragma once
// The fire boss's fire whirl: it rises where it was made, burns for a
// while, hurting the hero it touches, and sinks. It dies with its
// launcher, cannot be deflected and does not stop for a combo.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class FlamingoHuricane : public Projectile {
public:
    static constexpr const char* kTypeName = "FlamingoHuricane";
    static constexpr const char* kSheet = "kestrun:fogo/fx flamingo 3.png";
    static constexpr const char* kBurnSound = "sound:vish fogo.wav";
    static constexpr int32_t kDamage = 8;
    // Passes through its burning row before it sinks.
    static constexpr int32_t kBurnLoops = 4;

    // A pool slot: dead.
    FlamingoHuricane();
    FlamingoHuricane(float x, float y, GameObject* launcher, bool withSound);
    FlamingoHuricane(const FlamingoHuricane&) = default;
    FlamingoHuricane& operator=(const FlamingoHuricane&) = default;
    ~FlamingoHuricane() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject*, int32_t) override {}
    // Drawn over everything that sorts by depth.
    int32_t hasPerspective() override { return 9999; }

    GameObject* launcher = nullptr;  // not owned
    bool withSound = false;
    Animation animation;
    GenericPoint<float> velocity;  // it never moves
};
