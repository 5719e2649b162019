#pragma once
// The hero's tiny level with what the second hero and the thrown stars
// need besides: pools of riders, stars, one-way platforms and a boss that
// throws boomerangs (the mole), the heroes counted among the creatures as in a level.
#include <filesystem>
#include <vector>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/heroes/PlayerRider.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/projectiles/Shuriken.h"
#include "tests/game/actors/heroes/HeroFixture.h"

namespace tarn::test {

class RiderTest : public HeroTest {
protected:
    RiderTest() {
        PoolManager& pools = state->poolManager;
        pools.AddPool<PlayerRider>(1);
        pools.AddPool<Shuriken>(16);
        pools.AddPool<MoleNinja>(2);
        pools.AddPool<PlataformBlock>(4);
        GameWide().collisionPoolId =
            pools.MakeGroup({PoolOf<TestBlock>(), PoolOf<CollisionBlock>(), PoolOf<SlipperyBlock>(),
                             PoolOf<PistonBlock>(), PoolOf<ConveyourBelt>(), PoolOf<PlataformBlock>()});
        GameWide().creaturePoolId = pools.MakeGroup(
            {PoolOf<TestMonster>(), PoolOf<TestBoss>(), PoolOf<Player>(), PoolOf<PlayerRider>(), PoolOf<MoleNinja>()});
    }
    // The index of the state's pool of the class.
    template <typename T>
    int16_t PoolOf() {
        const std::vector<PoolEntry>& entries = state->poolManager.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].type() == TypeId<T>())
                return static_cast<int16_t>(i);
        ADD_FAILURE() << "no pool of " << T::kTypeName;
        return -1;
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
