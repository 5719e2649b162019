#pragma once
// A thin static platform that is solid from one side only: from above
// (side 0 to 4; on side 0 the hero drops through while holding down) or
// from below (side above 4). The tile layer shows it.
#include <cstdint>

#include "objects/GameObject.h"

class PlataformBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "PlataformBlock";
    // The input action "down".
    static constexpr int kDownAction = 1;

    PlataformBlock();
    // A 16 x 8 platform at (x, y), solid from the side.
    PlataformBlock(float x, float y, int32_t side);

    // Solid or not by where the hero is; nothing without a hero.
    void Update(float dt) override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }

    bool dead = true;
    int32_t side = 0;
};
