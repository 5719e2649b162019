#pragma once
// The hero's tiny level with the walking robots, their stars and their
// death fragments, a floor at y 100 running far to both sides and a
// stand-in hero that stays where it is put and records its hits.
#include <vector>

#include "game/actors/monsters/HeavyRanged.h"
#include "game/actors/monsters/MeleeBot.h"
#include "game/actors/monsters/PyroBot.h"
#include "game/actors/monsters/Ranged.h"
#include "game/actors/monsters/RobotSupport.h"
#include "game/actors/projectiles/Shuriken.h"
#include "objects/effects/HalfDead.h"
#include "tests/game/actors/heroes/HeroFixture.h"

namespace tarn::test {

class RobotTest : public HeroTest {
protected:
    static constexpr float kFloorY = 100.0f;

    RobotTest() : RobotTest(kStartSDL | kStartScreen) {}
    explicit RobotTest(uint32_t services) : HeroTest(services) {
        PoolManager& pools = state->poolManager;
        pools.AddPool<Ranged>(4);
        pools.AddPool<StillRanged>(4);
        pools.AddPool<MeleeBot>(4);
        pools.AddPool<PyroBot>(4);
        pools.AddPool<HeavyRanged>(4);
        pools.AddPool<Shuriken>(16);
        pools.AddPool<HalfDead>(8);
        Block(-1000.0f, kFloorY, 8000.0f, 16.0f);
        stand = Enemy(2000.0f, kFloorY - 16.0f);
        GameWide().currentPlayer = stand;
    }
    ~RobotTest() override { GameWide().currentPlayer = nullptr; }

    // A robot as the map places it in the cell whose bottom is the floor,
    // settled on the floor.
    template <typename T>
    T* Placed(float x) {
        T* robot = Add(T::ForMap(x, kFloorY - 16.0f));
        FramesUntil(60, [&] { return robot->box.y + robot->box.h > kFloorY - 0.5f; });
        Frames(1);
        return robot;
    }
    // Puts the stand-in hero on the floor with its left edge at x.
    void HeroAt(float x) { stand->box = {x, kFloorY - 16.0f, 16.0f, 16.0f}; }

    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> live;
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            if (all.objects[i]->typeNumber == TypeId<T>() && !all.objects[i]->IsDead())
                live.push_back(static_cast<T*>(all.objects[i]));
        return live;
    }

    TestMonster* stand = nullptr;
};

}  // namespace tarn::test
