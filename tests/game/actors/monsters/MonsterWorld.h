#pragma once
// A level as far as enemies and bosses can tell: solid blocks, one-way
// platforms and belts in the collision group; walkers, hero stand-ins and
// the placeholder boss in the creature group; and a pool for the death
// fragments.
#include <cstdint>
#include <vector>

#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/monsters/Monster.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

namespace tarn::test {

// A plain enemy that walks at a set speed and records its hooks.
class Walker : public Monster {
public:
    static constexpr const char* kTypeName = "Walker";
    Walker() { OBJ_REGISTER(); }
    Walker(float x, float y, int32_t deadMobRow = 0) : Monster(x, y, 0, deadMobRow) { OBJ_REGISTER(); }

    void MyBehavior(float, float* sxp, float*) override {
        ++behaviorCalls;
        if (walkSpeed != 0.0f)
            *sxp = dir == 0 ? walkSpeed : -walkSpeed;
    }
    void ChangeDir(GenericRect<float> ahead) override {
        turns.push_back(ahead);
        changedirDelay = masterchangedirDelay;
    }
    void Damaged(GameObject*, int32_t amount) override { health -= amount; }
    void Die(GameObject* killer) override { killers.push_back(killer); }
    void Attack() override {
        ++attacks;
        Monster::Attack();
    }
    void AnimationEnd() override { ++animationEnds; }

    float walkSpeed = 0.0f;
    int behaviorCalls = 0;
    int attacks = 0;
    int animationEnds = 0;
    std::vector<GenericRect<float>> turns;
    std::vector<GameObject*> killers;
};

// A block that carries what stands on it by its step.
class Carrier : public GameObject {
public:
    static constexpr const char* kTypeName = "Carrier";
    Carrier() { OBJ_REGISTER(); }
    Carrier(GenericRect<float> at, GenericPoint<float> stepBy) : Carrier() {
        box = at;
        step = stepBy;
        solid = true;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    bool Is(int32_t type) override { return type == kTypeCarrier || GameObject::Is(type); }
    bool alive = false;
};

struct MonsterLevel : LevelPools {
    static constexpr float kDt = 0.1f;

    MonsterLevel() {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {pool(pools.AddPool<CollisionBlock>(32)),
                                             pool(pools.AddPool<PlataformBlock>(8)),
                                             pool(pools.AddPool<Carrier>(4))};
        const std::vector<int16_t> creatures = {pool(pools.AddPool<Walker>(8)), pool(pools.AddPool<Creature>(4)),
                                                pool(pools.AddPool<EmptyBoss>(2))};
        pools.AddPool<HalfDead>(8);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup(creatures);
        game.comboState = 0;
        game.comboStatus.target = nullptr;
        game.comboStatus.speedUp = 0.0f;
        Enter(state);
    }
    ~MonsterLevel() {
        GameWideState& game = GameWide();
        game.currentPlayer = nullptr;
        game.activeBoss = nullptr;
        game.comboState = 0;
        game.comboStatus.target = nullptr;
    }

    CollisionBlock* Block(float x, float y, float w, float h) {
        CollisionBlock* block = Add(CollisionBlock(x, y));
        block->box = {x, y, w, h};
        return block;
    }
    // A walker whose feet rest on y, with its box's left edge at x.
    Walker* WalkerAt(float x, float feet) { return Add(Walker(x, feet - 8.0f)); }
    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i)
            state->Update(dt);
    }
};

// The engine with the given services and a level on it; one per test.
struct MonsterWorld : EngineFirst, MonsterLevel {
    explicit MonsterWorld(uint32_t services = kStartSDL) : EngineFirst(services) {}
};

}  // namespace tarn::test
