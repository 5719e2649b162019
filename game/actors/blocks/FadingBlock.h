#pragma once
// A block that comes and goes: shown (one pass of its animation), a warning
// that lasts its timer, vanishing (one pass), gone for ten time units, and
// shown again. Creatures it appears inside are moved out of it.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "objects/GameObject.h"

class FadingBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "FadingBlock";
    static constexpr const char* kSheet = "kestrun:switchblock.png";
    static constexpr float kGoneTime = 10.0f;
    static constexpr float kFrameTime = 2.0f;

    enum State : int32_t { kShown = 0, kWarning = 1, kVanishing = 2, kGone = 4 };

    FadingBlock();
    // A shown block at (x, y) whose first warning lasts timer.
    FadingBlock(float x, float y, float timer);

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }

    bool dead = true;
    float timer = 0.0f;
    int32_t state = kShown;
    Sprite sprite;

private:
    // Moves every creature overlapping the block out of it.
    void PushOutCreatures();
};
