#pragma once
// A level for the fixed and flying enemies: a pool of each of their
// classes with the blocks, a hero stand-in that records its wind and the
// blows it takes, and the pellets and fragments they leave.
#include <cstdint>
#include <vector>

#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/monsters/Arapaima.h"
#include "game/actors/monsters/Caterpilar.h"
#include "game/actors/monsters/CopterBot.h"
#include "game/actors/monsters/DashBird.h"
#include "game/actors/monsters/NastyEye.h"
#include "game/actors/monsters/RotateTurret.h"
#include "game/actors/monsters/Succinator.h"
#include "game/actors/monsters/Turret.h"
#include "game/actors/projectiles/Shuriken.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

namespace tarn::test {

// The hero as far as enemies can tell: a box that takes wind and blows.
class EnemyStandIn : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "EnemyStandIn";
    EnemyStandIn() { OBJ_REGISTER(); }
    explicit EnemyStandIn(GenericRect<float> at) : EnemyStandIn() {
        box = at;
        health = 10;
    }
    bool IsDead() override { return health <= 0; }
    void NotifyDamage(GameObject*, int32_t amount) override { blows.push_back(amount); }
    std::vector<int32_t> blows;
};

struct EnemyLevel {
    static constexpr float kDt = 0.1f;

    EnemyLevel() {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {pool(pools.AddPool<CollisionBlock>(16))};
        const std::vector<int16_t> creatures = {
            pool(pools.AddPool<EnemyStandIn>(1)), pool(pools.AddPool<Turret>(2)),
            pool(pools.AddPool<CopterBot>(2)),   pool(pools.AddPool<CopterDork>(2)),
            pool(pools.AddPool<DashBird>(2)),    pool(pools.AddPool<Caterpilar>(2)),
            pool(pools.AddPool<Arapaima>(2)),    pool(pools.AddPool<NastyEye>(2)),
            pool(pools.AddPool<RotateTurret>(2)), pool(pools.AddPool<Succinator>(2)),
            pool(pools.AddPool<Shuriken>(32)),
        };
        pools.AddPool<HalfDead>(8);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup(creatures);
        game.comboState = 0;
        Enter(state);
    }
    ~EnemyLevel() { GameWide().currentPlayer = nullptr; }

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
    // The hero, made the current player, with its box at the rectangle.
    EnemyStandIn* Hero(GenericRect<float> at) {
        EnemyStandIn* hero = Add(EnemyStandIn(at));
        SetCurrentPlayer(hero);
        return hero;
    }
    CollisionBlock* Block(float x, float y, float w, float h) {
        CollisionBlock* block = Add(CollisionBlock(x, y));
        block->box = {x, y, w, h};
        return block;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            state->Update(kDt);
    }

    EffectState* state = new EffectState();
};

struct EnemyWorld : EngineFirst, EnemyLevel {
    EnemyWorld() : EngineFirst(kStartSDL) {}
};

}  // namespace tarn::test
