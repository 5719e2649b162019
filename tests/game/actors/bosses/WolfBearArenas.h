#pragma once
// A small walled arena for the boss fights: a floor, a wall at each end, a
// stand-in hero that records its hits, the camera over it with a tight
// update zone (so shots that fly off end), and a fixed random seed.
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/util/Random.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/actors/projectiles/Chakramwolf.h"
#include "tests/game/actors/monsters/MonsterWorld.h"

namespace tarn::test {

struct BossArena : MonsterWorld {
    static constexpr float kFloorY = 100.0f;
    static constexpr float kLeftWall = 16.0f;    // its right edge is x 32
    static constexpr float kRightWall = 154.0f;  // its left edge
    static constexpr int32_t kSeed = 7;

    BossArena() {
        PoolManager& pools = state->poolManager;
        pools.AddPool<Wolfang>(2);
        pools.AddPool<Chakramwolf>(22);
        Camera::GetInstance().updateZone = {-100, -100, 360, 344};
        Block(0.0f, kFloorY, 200.0f, 16.0f);
        Block(kLeftWall, -200.0f, 16.0f, 300.0f);
        Block(kRightWall, -200.0f, 16.0f, 300.0f);
        Random::Seed(kSeed);
    }

    // Live objects of a class after the pools have taken in new ones.
    template <typename T>
    std::vector<T*> Fresh() {
        state->poolManager.RebuildObjectList();
        return Live<T>();
    }
};

}  // namespace tarn::test

#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/projectiles/BlastBomb.h"
#include "game/actors/projectiles/Lazor.h"
#include "game/actors/projectiles/Shuriken.h"

namespace tarn::test {

// A long floor for the bear, whose passes reach far past its arena; the
// bear's pools and a fixed seed.
struct BearArena : MonsterWorld {
    static constexpr float kFloorY = 200.0f;
    static constexpr int32_t kSeed = 11;

    BearArena() {
        PoolManager& pools = state->poolManager;
        pools.AddPool<BlastVezi>(2);
        pools.AddPool<BlastBomb>(10);
        pools.AddPool<Lazor>(2);
        pools.AddPool<Shuriken>(16);
        Block(-800.0f, kFloorY, 2000.0f, 16.0f);
        Random::Seed(kSeed);
    }

    template <typename T>
    std::vector<T*> Fresh() {
        state->poolManager.RebuildObjectList();
        return Live<T>();
    }
};

}  // namespace tarn::test
