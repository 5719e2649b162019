#pragma once
// A level as far as the storm boss and the rival can tell: solid blocks in
// the collision group, the bosses, their shots and a stand-in hero among
// the creatures, a pool for the death pieces, a fixed random seed and
// actions forced through the controls.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/bosses/Rival.h"
#include "game/actors/bosses/ThunderDurr.h"
#include "game/actors/projectiles/DurrBullet.h"
#include "game/actors/projectiles/DurrDummy.h"
#include "game/actors/projectiles/DurrWave.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

namespace tarn::test {
// Its own names: other boss fixtures define a stand-in hero and a level too.
inline namespace storm_arena {

// Stands in for the hero: it does nothing of its own and records what the
// bosses make it do.
class StormStandIn : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "StormStandIn";
    StormStandIn() { OBJ_REGISTER(); }
    explicit StormStandIn(GenericRect<float> at) : StormStandIn() {
        box = at;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    void Kill() override { alive = false; }
    void NotifyDamage(GameObject*, int32_t amount) override { damage.push_back(amount); }
    void ForceSprite(int32_t first, int32_t second, bool on) override { forced = {first, second, on}; }
    void EndDash() override { onDash = false; }

    bool alive = false;
    std::vector<int32_t> damage;
    std::tuple<int32_t, int32_t, bool> forced{0, 0, false};
};

struct StormLevel : LevelPools {
    static constexpr float kDt = 0.1f;
    static constexpr int kUnusedKey = 0x40000200;

    StormLevel() {
        OpenCamera();
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {pool(pools.AddPool<CollisionBlock>(32))};
        const std::vector<int16_t> creatures = {
            pool(pools.AddPool<StormStandIn>(1)), pool(pools.AddPool<ThunderDurr>(1)), pool(pools.AddPool<Rival>(1)),
            pool(pools.AddPool<DurrDummy>(4)),   pool(pools.AddPool<DurrBullet>(32)), pool(pools.AddPool<DurrWave>(4))};
        pools.AddPool<HalfDead>(8);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup(creatures);
        game.comboState = 0;
        game.comboStatus = ComboStatus();
        Random::Seed(1234);
        Controls::GetMap().Clear();
        for (int action = kActionUp; action <= kActionB; ++action)
            Controls::GetMap().AddBinding(action, ControlBinding("keyboard", kUnusedKey + action, 0));
        Enter(state);
    }
    ~StormLevel() {
        Controls::GetMap().Clear();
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
    StormStandIn* StandIn(GenericRect<float> at) {
        StormStandIn* hero = Add(StormStandIn(at));
        SetCurrentPlayer(hero);
        return hero;
    }
    // Ends every object: the next case starts on empty pools.
    void Clear() {
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i) {
            GameObject* object = all.objects[i];
            if (auto* shot = dynamic_cast<Projectile*>(object))
                shot->dead = true;
            else if (auto* boss = dynamic_cast<Boss*>(object))
                boss->forcedAlive = false;
            object->Kill();
        }
        state->poolManager.RebuildObjectList();
        GameWide().currentPlayer = nullptr;
    }
    // Frames of the whole level; forced actions count down with them.
    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            state->Update(dt);
            Controls::GetMap().UpdateForced(dt);
        }
    }
    // Frames until the test holds (true) or the count runs out (false).
    template <typename Test>
    bool StepUntil(int count, Test test) {
        for (int i = 0; i < count; ++i) {
            if (test())
                return true;
            Step();
        }
        return test();
    }
};

struct StormWorld : EngineFirst, StormLevel {
    StormWorld() : EngineFirst(kStartSDL) {}
};

}  // namespace storm_arena
}  // namespace tarn::test
