#pragma once
// A block that crumbles once something has stood on it: it shows three
// crack frames while still solid, lets go from the fourth and is gone after
// the eighth, each frame lasting one time unit.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "objects/GameObject.h"

class BrittleBlock : public GameObject {
public:
    static constexpr const char* kTypeName = "BrittleBlock";
    static constexpr const char* kSheet = "kestrun:brittle.png";
    static constexpr const char* kCrackSound = "sound:brittle.wav";
    static constexpr float kStageTime = 1.0f;
    static constexpr int32_t kFallThroughStage = 4;
    static constexpr int32_t kGoneStage = 9;

    BrittleBlock();
    // A 16 x 16 solid block at (x, y), intact.
    BrittleBlock(float x, float y);

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return dead; }
    void Kill() override { dead = true; }
    // Something standing on it (its bottom at or above the block's top)
    // starts the crumbling; a touch from the side or below does not.
    void NotifyCollision(GameObject* other) override;
    // It crumbles wherever the camera is.
    bool canForceUpdate() override { return true; }

    bool dead = true;
    float stageTimer = 0.0f;
    int32_t stage = 0;  // 0 intact
    Sprite sprite;
};
