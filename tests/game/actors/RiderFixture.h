#pragma once
// The hero's tiny level with what the second hero and the thrown stars
// need besides: pools of riders, stars, one-way platforms and a boss that
// throws boomerangs, the heroes counted among the creatures as in a level.
#include <filesystem>
#include <vector>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/PlayerRider.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/projectiles/Shuriken.h"
#include "tests/game/actors/HeroFixture.h"

namespace tarn::test {

// Stands in for the boss whose stars fly back to it.
class MoleNinja : public Boss {
public:
    static constexpr const char* kTypeName = "MoleNinja";
    MoleNinja() { OBJ_REGISTER(); }
    MoleNinja(float x, float y) {
        OBJ_REGISTER();
        box = {x, y, 16.0f, 16.0f};
        health = 10;
    }
    void NotifyCollision(GameObject* other) override { caught.push_back(other); }
    std::vector<GameObject*> caught;
};

class RiderTest : public HeroTest {
protected:
    RiderTest() {
        PoolManager& pools = state->poolManager;
        // HeroTest made blocks 0, monsters 1, bosses 2 and heroes 3.
        const auto riders = static_cast<int16_t>(pools.AddPool<PlayerRider>(1));
        pools.AddPool<Shuriken>(16);
        const auto ninjas = static_cast<int16_t>(pools.AddPool<MoleNinja>(2));
        const auto platforms = static_cast<int16_t>(pools.AddPool<PlataformBlock>(4));
        GameWide().collisionPoolId = pools.MakeGroup({0, platforms});
        GameWide().creaturePoolId = pools.MakeGroup({1, 2, 3, riders, ninjas});
    }
    ~RiderTest() override { GameWide().currentPlayer = nullptr; }

    // The demo's pictures and sounds, mounted as the game mounts them.
    static void MountDemoPackages() {
        ResourceManager& resources = ResourceManager::GetInstance();
        for (const auto& [file, alias] : {std::pair{"data.kelp", "kestrun"}, std::pair{"snd.kelp", "sound"}}) {
            std::filesystem::copy_file(ExecutableFolder() + file, GetBasePath(file));
            ASSERT_TRUE(resources.Load(file, alias));
        }
    }

    PlayerRider* Rider(float x, float y) {
        rider = static_cast<PlayerRider*>(state->poolManager.Create<PlayerRider>(PlayerRider(x - 2.0f, y)));
        SetCurrentPlayer(rider);
        Frames(5);
        return rider;
    }
    // The rider standing on a floor that runs from x 0 to 400 at y 100.
    PlayerRider* RiderOnFloor(float x = 100.0f) {
        Block(0.0f, 100.0f, 400.0f, 16.0f);
        return Rider(x, 100.0f - 16.0f - 0.05f);
    }
    template <typename T>
    T* Add(const T& prototype) {
        return static_cast<T*>(state->poolManager.Create<T>(prototype));
    }
    std::vector<Shuriken*> Stars() {
        std::vector<Shuriken*> live;
        const ObjectList all = state->poolManager.GetObjects(-1);
        for (int32_t i = 0; i < all.count; ++i)
            if (all.objects[i]->typeNumber == TypeId<Shuriken>() && !all.objects[i]->IsDead())
                live.push_back(static_cast<Shuriken*>(all.objects[i]));
        return live;
    }

    PlayerRider* rider = nullptr;
};

}  // namespace tarn::test
