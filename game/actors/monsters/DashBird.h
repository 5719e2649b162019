#pragma once
// A bird that flies straight to the left at a constant speed through
// everything. A dashing hero kills it but takes a blow for it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class DashBird : public Monster {
public:
    static constexpr const char* kTypeName = "DashBird";
    static constexpr const char* kSheet = "kestrun:turbirb.png";
    static constexpr float kSpeed = 8.0f;
    // What a hero who dashes into it takes.
    static constexpr int32_t kDashPenalty = 3;

    // A pool slot: dead.
    DashBird();
    // A bird at (x, y), as the map places one.
    DashBird(float x, float y);

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void MyBehavior(float dt, float* sx, float* sy) override;
};
