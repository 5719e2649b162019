#pragma once
// A small blob of the big Blobbest: it appears, waits, and while its owner
// gathers crawls back into it to be absorbed. Hits never hurt it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class Blobbest;

class BlobbestBlob : public Monster {
public:
    static constexpr const char* kTypeName = "BlobbestBlob";
    static constexpr const char* kSheet = "kestrun:fogo/fx blobbest2.png";

    // A pool slot: dead.
    BlobbestBlob();
    BlobbestBlob(float x, float y, Blobbest* owner);
    BlobbestBlob(const BlobbestBlob&) = default;
    BlobbestBlob& operator=(const BlobbestBlob&) = default;
    ~BlobbestBlob() override = default;

    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sxp, float* syp) override;

    // Not owned: the Blobbest it belongs to, asked and counted into.
    Blobbest* owner = nullptr;
    float waitTimer = 10.0f;
    bool appearing = true;

private:
    void SetUp();
};
