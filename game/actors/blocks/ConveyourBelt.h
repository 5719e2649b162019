#pragma once
// A belt that moves whatever stands on it: its step each frame is what the
// riders add to their position. A hero pushed into the belt's body (not one
// standing on top) is crushed.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericRect.h"
#include "objects/GameObject.h"

class ConveyourBelt : public GameObject {
public:
    static constexpr const char* kTypeName = "ConveyourBelt";
    static constexpr float kBeltSpeed = 5.0f;
    static constexpr int32_t kCrushDamage = 999;

    ConveyourBelt();
    // A belt of 1 + extraTiles tiles at (x, y), moving right or left.
    ConveyourBelt(float x, float y, int32_t extraTiles, bool toTheRight);

    void Update(float dt) override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    // Also a carrier: riders take its step.
    bool Is(int32_t type) override;

    GenericRect<float> crushZone;
    bool dead = true;
    Sprite sprite;
};
