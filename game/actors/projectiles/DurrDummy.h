#pragma once
// A look-alike decoy of the storm boss for its decoy trick: it appears at
// one of the boss's spots (after a delay that depends on the spot), floats
// there and goes away when it is struck, touched by the hero, told to by
// the boss or left alone too long. The boss watches for its end.
#include <cstdint>

#include "engine/image/Animation.h"
#include "game/actors/projectiles/Projectile.h"

class DurrDummy : public Projectile {
public:
    static constexpr const char* kTypeName = "DurrDummy";
    static constexpr const char* kSheet = "kestrun:aqua/fx thundeer 3.png";
    static constexpr const char* kAppearSound = "sound:teleport in.wav";
    static constexpr float kWaitTime = 25.0f;
    // Pose 2 is the high spot's, drawn unflipped from the odd rows.
    static constexpr int32_t kHighPose = 2;

    // A pool slot: dead.
    DurrDummy();
    // At (x, y), standing at the boss's spot 0, 1 or 2.
    DurrDummy(int32_t x, int32_t y, int32_t spotIndex, GameObject* launcher);
    DurrDummy(const DurrDummy&) = default;
    DurrDummy& operator=(const DurrDummy&) = default;
    ~DurrDummy() override = default;

    void Update(float dt) override;
    void Render() override;
    // Struck or dismissed by the boss: it goes away.
    void Kill() override { vanishing = true; }
    void NotifyDamage(GameObject*, int32_t) override { vanishing = true; }

    // The boss that made it; not owned, asked only.
    GameObject* launcher = nullptr;
    Animation animation;
    int32_t pose = 0;
    bool vanishing = false;
    float timer = 0.0f;
    float bobPhase = 0.0f;
    float bobOffset = 0.0f;
    float appearDelay = 0.0f;  // absent while above 0
};
