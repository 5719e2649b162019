#pragma once
// An arena for the native bosses: a floor and two walls in the collision
// group, the bosses, their shots and a stand-in hero in the creature group,
// a pool for the death fragments, the camera over the whole arena and the
// generator seeded. The bosses are stepped by hand, one frame at a time.
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/projectiles/FlamingoBall.h"
#include "game/actors/projectiles/FlamingoHuricane.h"
#include "game/actors/projectiles/Shuriken.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/blocks/BlockWorld.h"

namespace tarn::test {
// Its own names: other boss fixtures define a stand-in hero and a level too.
inline namespace mole_arena {

// Stands in for the hero: it stays where it is put and records the hits.
class StandInHero : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "StandInHero";
    StandInHero() { OBJ_REGISTER(); }
    explicit StandInHero(GenericRect<float> at) : StandInHero() {
        box = at;
        health = 20;
        alive = true;
    }
    bool IsDead() override { return !alive; }
    void Update(float) override {}
    void Render() override {}
    void NotifyCollision(GameObject*) override {}
    void NotifyDamage(GameObject* source, int32_t amount) override { hits.emplace_back(source, amount); }

    bool alive = false;
    std::vector<std::pair<GameObject*, int32_t>> hits;
};

struct BossLevel : LevelPools {
    static constexpr float kDt = 0.1f;
    // The arena: floor top at y 96 from x 0 to 480, walls at x 0 and 464.
    static constexpr float kFloor = 96.0f;
    static constexpr int32_t kSeed = 7;

    BossLevel() {
        OpenCamera();
        Camera& camera = Camera::GetInstance();
        camera.view = {0.0f, 0.0f, 480.0f, 144.0f};
        camera.rect = {0, 0, 480, 144};
        camera.limitsLocked = false;
        PoolManager& pools = state->poolManager;
        auto pool = [](int index) { return static_cast<int16_t>(index); };
        const std::vector<int16_t> blocks = {pool(pools.AddPool<CollisionBlock>(16))};
        const std::vector<int16_t> creatures = {
            pool(pools.AddPool<StandInHero>(1)),   pool(pools.AddPool<MoleNinja>(1)),
            pool(pools.AddPool<FlamingFlamingo>(1)), pool(pools.AddPool<Shuriken>(8)),
            pool(pools.AddPool<FlamingoBall>(24)), pool(pools.AddPool<FlamingoHuricane>(8))};
        pools.AddPool<HalfDead>(8);
        GameWideState& game = GameWide();
        game.collisionPoolId = pools.MakeGroup(blocks);
        game.creaturePoolId = pools.MakeGroup(creatures);
        game.comboState = 0;
        game.comboStatus.target = nullptr;
        game.comboStatus.speedUp = 0.0f;
        game.followBackOnCombo = true;
        Enter(state);
        Wall(0.0f, 0.0f, 480.0f, 0.0f);
        Wall(0.0f, kFloor, 480.0f, 32.0f);
        Wall(0.0f, 0.0f, 16.0f, kFloor);
        Wall(464.0f, 0.0f, 16.0f, kFloor);
        Random::Seed(kSeed);
    }
    ~BossLevel() {
        GameWideState& game = GameWide();
        game.currentPlayer = nullptr;
        game.activeBoss = nullptr;
        game.mainBoss = nullptr;
        game.comboState = 0;
        game.comboStatus.target = nullptr;
        Camera::GetInstance().limitsLocked = false;
    }

    // Ends everything but the arena's blocks, for the next case.
    void Clear() {
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            if (all.objects[i]->typeNumber != TypeId<CollisionBlock>())
                all.objects[i]->Kill();
        for (StandInHero* standIn : Live<StandInHero>())
            standIn->alive = false;
        state->poolManager.RebuildObjectList();
        GameWideState& game = GameWide();
        game.currentPlayer = nullptr;
        game.activeBoss = nullptr;
        game.mainBoss = nullptr;
        Random::Seed(kSeed);
    }

    CollisionBlock* Wall(float x, float y, float w, float h) {
        CollisionBlock* block = Add(CollisionBlock(x, y));
        block->box = {x, y, w, h};
        return block;
    }
    // The stand-in hero, 8 × 16, standing on the floor at x.
    StandInHero* HeroAt(float x, float feet = kFloor) {
        hero = Add(StandInHero({x, feet - 16.0f, 8.0f, 16.0f}));
        GameWide().currentPlayer = hero;
        return hero;
    }
    // Runs the boss's frames (the shots' too) until the test holds or the
    // count runs out; answers the frames run, -1 when it never held.
    template <typename Boss, typename Test>
    int FramesUntil(Boss* boss, int count, Test test) {
        for (int i = 1; i <= count; ++i) {
            boss->Update(kDt);
            for (GameObject* shot : Shots())
                shot->Update(kDt);
            state->poolManager.RebuildObjectList();
            if (test())
                return i;
        }
        return -1;
    }
    std::vector<GameObject*> Shots() {
        std::vector<GameObject*> shots;
        for (Shuriken* star : Live<Shuriken>())
            shots.push_back(star);
        for (FlamingoBall* ball : Live<FlamingoBall>())
            shots.push_back(ball);
        for (FlamingoHuricane* whirl : Live<FlamingoHuricane>())
            shots.push_back(whirl);
        std::vector<GameObject*> live;
        for (GameObject* shot : shots)
            if (!shot->IsDead())
                live.push_back(shot);
        return live;
    }

    StandInHero* hero = nullptr;
};

struct BossWorld : EngineFirst, BossLevel {
    BossWorld() : EngineFirst(kStartSDL) {}
};

}  // namespace mole_arena
}  // namespace tarn::test
