#pragma once
// The dripping fixture on a ceiling: every so often, while none of its
// blobs or heads lives, it plays its drip row and lets a drip fall; three
// landed drips make a puddle from which a new blob rises. Nothing hurts it.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/actors/monsters/Monster.h"

class BlobbyMaker : public Monster {
public:
    static constexpr const char* kTypeName = "BlobbyMaker";
    static constexpr const char* kSheet = "kestrun:fx blobby.png";
    static constexpr const char* kPuddleSheet = "kestrun:blobby.png";
    // The drip's colour in the art's base colours; the level palette gives
    // the colour it is drawn in.
    static constexpr uint32_t kDripColor = 0xFF28CA79u;
    static constexpr int32_t kIdle = 7;
    static constexpr int32_t kDripsPerBlob = 3;

    // A pool slot: dead.
    BlobbyMaker();
    // As the creature factory makes it at a cell's pixel position.
    BlobbyMaker(float x, float y);
    BlobbyMaker(const BlobbyMaker&) = default;
    BlobbyMaker& operator=(const BlobbyMaker&) = default;
    ~BlobbyMaker() override = default;

    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sxp, float* syp) override;
    bool PreRender() override;
    // Kept running off screen while no drip has gathered.
    bool canForceUpdate() override { return puddle.z == 0.0f; }

    // Whether a blob or head that came from this maker lives.
    bool HasLiveChild();

    float dripTimer = 10.0f;
    bool canSpawn = false;
    GenericRect<float> drop{0.0f, 0.0f, 2.0f, 2.0f};
    GenericPoint3<float> puddle;
    bool dropFalling = false;
    float dropSpeed = 0.0f;
    float spawnTimer = 0.0f;
    Sprite puddleSprite;

private:
    void FallDrop(float dt);
};
