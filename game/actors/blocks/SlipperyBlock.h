#pragma once
// Ice: a solid block like the wall. What makes it slippery is on the
// hero's side, which slides while it stands on one; the tile layer shows it.
#include "engine/image/Sprite.h"
#include "objects/GameObject.h"

class SlipperyBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "SlipperyBlock";

    SlipperyBlock();
    // A 16 x 16 solid block at (x, y).
    SlipperyBlock(float x, float y);

    void Update(float dt) override { sprite.Update(dt); }
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }

    bool dead = true;
    Sprite sprite;  // no maker gives it a picture
};
