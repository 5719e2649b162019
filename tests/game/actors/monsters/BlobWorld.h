#pragma once
// A level for the blobs, the Blobbest and the bomber: solid and icy blocks
// in the collision group; a recording hero stand-in, the enemies and their
// shots in the creature group; pools for the death fragments and particles.
#include <cstdint>
#include <vector>

#include "engine/core/StartFlags.h"
#include "game/actors/monsters/StillBomber.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/actors/monsters/blobs/BlobbestBlob.h"
#include "game/actors/monsters/blobs/Blobby.h"
#include "game/actors/monsters/blobs/BlobbyMaker.h"
#include "game/actors/monsters/blobs/BlobbyTube.h"
#include "game/actors/projectiles/BlobbestHead.h"
#include "game/actors/projectiles/BlobbyHead.h"
#include "game/actors/projectiles/Bomb.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

namespace tarn::test {

struct BlobWorld : EngineFirst {
    static constexpr float kDt = 0.1f;
    // The top of the floor every test stands on.
    static constexpr float kFloor = 100.0f;

    BlobWorld() : EngineFirst(kStartSDL) {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {pool(pools.AddPool<CollisionBlock>(32)),
                                             pool(pools.AddPool<SlipperyBlock>(8))};
        const std::vector<int16_t> creatures = {
            pool(pools.AddPool<Creature>(4)),     pool(pools.AddPool<Blobby>(16)),
            pool(pools.AddPool<BlobbyHead>(16)),  pool(pools.AddPool<BlobbyMaker>(4)),
            pool(pools.AddPool<BlobbyTube>(4)),   pool(pools.AddPool<Blobbest>(2)),
            pool(pools.AddPool<BlobbestBlob>(32)), pool(pools.AddPool<BlobbestHead>(32)),
            pool(pools.AddPool<StillBomber>(4)),  pool(pools.AddPool<Bomb>(16))};
        pools.AddPool<HalfDead>(8);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup(creatures);
        game.comboState = 0;
        Enter(state);
    }
    ~BlobWorld() {
        GameWide().currentPlayer = nullptr;
        GameWide().comboState = 0;
    }

    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(state->poolManager.Create<T>(prototype));
    }
    // The live objects of a class, in slot order.
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> found;
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            if (all.objects[i]->typeNumber == TypeId<T>() && !all.objects[i]->IsDead())
                found.push_back(static_cast<T*>(all.objects[i]));
        return found;
    }
    CollisionBlock* Block(float x, float y, float w, float h) {
        CollisionBlock* block = Add(CollisionBlock(x, y));
        block->box = {x, y, w, h};
        return block;
    }
    // A floor from x - 1000 to x + 1000 (with x 0, the usual test floor).
    CollisionBlock* Floor(float x = 0.0f) { return Block(x - 1000.0f, kFloor, 2000.0f, 16.0f); }
    // The hero: a pooled creature 12 x 24 standing on the floor at x.
    Creature* Hero(float x) {
        Creature* hero = Add(Creature({x, kFloor - 24.0f, 12.0f, 24.0f}));
        GameWide().currentPlayer = hero;
        return hero;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            state->Update(kDt);
    }
    // Steps until the test holds or the count runs out; the frames stepped,
    // or -1.
    template <typename Test>
    int StepUntil(int count, Test test) {
        for (int i = 1; i <= count; ++i) {
            Step();
            if (test())
                return i;
        }
        return -1;
    }

    EffectState* state = new EffectState();
};

}  // namespace tarn::test
