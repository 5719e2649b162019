#pragma once
// The big blob of one level's arena. When the hero walks past a fixed point
// the arena closes (the hero frozen, the camera on the blob, four walls
// built); then the fight cycles: it absorbs its small blobs, and sprays a
// fan of small shots or dives underground and spits its big head, which
// bounces about shrinking and dropping blobs until it is struck (which kills
// the Blobbest) or has bounced four times (where the Blobbest surfaces).
#include <cstdint>
#include <vector>

#include "game/actors/monsters/Monster.h"

class CollisionBlock;

class Blobbest : public Monster {
public:
    static constexpr const char* kTypeName = "Blobbest";
    static constexpr const char* kSheet = "kestrun:fogo/blobbest.png";
    // The hero's x that closes the arena, and its four walls' corners.
    static constexpr float kArenaTrigger = 5728.0f;
    static constexpr float kArenaWalls[4][2] = {{5696.0f, 272.0f}, {5872.0f, 272.0f}, {5696.0f, 256.0f},
                                                {5872.0f, 256.0f}};
    // The blow its head passes on when the hero strikes the head.
    static constexpr int32_t kHeadStruck = 1234;
    // The class states.
    static constexpr int32_t kFull = 2;
    static constexpr int32_t kRest = 989;
    static constexpr int32_t kWindUp = 990;
    static constexpr int32_t kSpray = 991;
    static constexpr int32_t kGather = 998;
    static constexpr int32_t kDive = 999;
    static constexpr int32_t kRoar = 900;
    static constexpr int32_t kWait = 901;
    static constexpr int32_t kSprayShots = 11;
    // How deep it dives.
    static constexpr float kUnderground = 64.0f;

    // A pool slot: dead.
    Blobbest();
    Blobbest(float x, float y);
    Blobbest(const Blobbest&) = default;
    Blobbest& operator=(const Blobbest&) = default;
    ~Blobbest() override = default;

    // The pooled Blobbest brings its three small blobs.
    void NotifyInPool(BasepoolBase* pool) override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sxp, float* syp) override;
    bool PreRender() override { return !hidden; }
    void Attack() override {}

    bool gathering = false;
    // Blobs absorbed while gathering; in the spray, the frame column seen
    // last update.
    int32_t absorbed = 0;
    int32_t sprayCount = 0;
    bool arenaClosed = false;
    bool firstCycle = true;
    float stateTimer = 0.0f;
    float savedCameraSpeed = 0.0f;
    bool hidden = false;
    // The walls it built; not owned, killed when it dies.
    std::vector<CollisionBlock*> arenaBlocks;

private:
    void SetUp();
    void CloseArena();
    void EndRoar();
    void Dive();
    void SprayStep();
    void FaceHero();
};
