#pragma once
// A hazard that hurts every creature touching it: spikes (solid, a small
// amount) or a pit of lava or water (not solid, a deadly amount).
#include <cstdint>
#include <map>

#include "objects/GameObject.h"

class DeathBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "DeathBlock";
    // What a block of amount 0 deals: enough to kill anything.
    static constexpr int32_t kDeadlyDamage = 999;

    DeathBlock();
    // A 15 x 15 block at (x, y). Amount 0 makes the deadly pit that things
    // fall into; any other amount a solid block dealing that much.
    DeathBlock(float x, float y, int32_t amount);

    // Damages every creature that overlaps it and remembers them for the
    // frame.
    void Update(float dt) override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    // A toucher not already hurt by this frame's update is damaged; each
    // further report in the frame damages it again.
    void NotifyCollision(GameObject* other) override;

    int32_t damage = 0;
    // Keys are compared only, never followed: the map is refilled every
    // update.
    std::map<GameObject*, bool> hitThisFrame;
    bool dead = true;
};
