#pragma once
// A running level as far as blocks can tell: a state with a pool of each
// block class in the collision group, a pool of test creatures in the
// creature group, and a hero stand-in that records what it is told.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/StartFlags.h"
#include "game/actors/blocks/BrittleBlock.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/DeathBlock.h"
#include "game/actors/blocks/FadingBlock.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/world/GameWideState.h"
#include "objects/LuaObject.h"
#include "objects/pickups/HealthItem.h"
#include "tests/objects/effects/EffectFixtures.h"
#include "tests/support/EngineHarness.h"

namespace tarn::test {

// Stands in for the hero and the enemies: a box, a record of the damage
// and collisions it was told of.
class Creature : public GameObject {
public:
    static constexpr const char* kTypeName = "Creature";
    Creature() { OBJ_REGISTER(); }
    explicit Creature(GenericRect<float> at) : Creature() {
        box = at;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    void Kill() override { alive = false; }
    void NotifyDamage(GameObject* source, int32_t amount) override { damage.emplace_back(source, amount); }
    void NotifyCollision(GameObject* other) override { touched.push_back(other); }

    bool alive = false;
    std::vector<std::pair<GameObject*, int32_t>> damage;
    std::vector<GameObject*> touched;
};

// A running state with pools, and what tests do with its objects.
struct LevelPools {
    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(state->poolManager.Create<T>(prototype));
    }
    // The hero: a pooled creature that is the current player.
    Creature* Hero(GenericRect<float> at) {
        Creature* hero = Add(Creature(at));
        GameWide().currentPlayer = hero;
        return hero;
    }
    // The live objects of a class, in slot order.
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> found;
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            if (all.objects[i]->typeNumber == TypeId<T>())
                found.push_back(static_cast<T*>(all.objects[i]));
        return found;
    }

    PoolRunState* state = new PoolRunState();
};

// The collision group holds every block class but the deadly one, which
// sits with the creatures, as in a level; pickups have their own group.
// Made once an engine runs.
struct BlockLevel : LevelPools {
    BlockLevel() {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {
            pool(pools.AddPool<CollisionBlock>(80)), pool(pools.AddPool<BrittleBlock>(8)),
            pool(pools.AddPool<ConveyourBelt>(8)),   pool(pools.AddPool<SlipperyBlock>(8)),
            pool(pools.AddPool<PistonBlock>(8)),     pool(pools.AddPool<FadingBlock>(8)),
            pool(pools.AddPool<MovingBlock>(8)),     pool(pools.AddPool<PlataformBlock>(8)),
            pool(pools.AddPool<LuaObject>(4)),
        };
        const std::vector<int16_t> creatures = {pool(pools.AddPool<Creature>(8)), pool(pools.AddPool<DeathBlock>(8))};
        const std::vector<int16_t> items = {pool(pools.AddPool<HealthItem>(8))};
        GameWide().collisionPoolId = pools.MakeGroup(blocks);
        GameWide().creaturePoolId = pools.MakeGroup(creatures);
        GameWide().itemPoolId = pools.MakeGroup(items);
        Enter(state);
    }
    ~BlockLevel() {
        GameWide().currentPlayer = nullptr;
        GameWide().comboState = 0;
    }

    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            state->Update(dt);
    }
    // Ends every object: the next case starts on empty pools.
    void Clear() {
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            all.objects[i]->Kill();
        state->poolManager.RebuildObjectList();
        GameWide().currentPlayer = nullptr;
    }
};

struct EngineFirst {
    explicit EngineFirst(uint32_t services) : engine(services) {}
    EngineHarness engine;
};

// The engine with the given services and a level on it; one per test, as
// the engine starts once per process.
struct BlockWorld : EngineFirst, BlockLevel {
    explicit BlockWorld(uint32_t services = kStartSDL) : EngineFirst(services) {}
};

}  // namespace tarn::test
