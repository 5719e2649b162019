#pragma once
// The plain wall: a solid box that the actors' movement and the shots stop
// at. It does nothing and draws nothing; the tile layer shows it.
#include "objects/GameObject.h"

class CollisionBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "CollisionBlock";
    static constexpr float kTile = 16.0f;

    // A free pool slot.
    CollisionBlock();
    // A 16 x 16 solid block with its top-left corner at (x, y).
    CollisionBlock(float x, float y);

    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }

    bool dead = true;
};
