// Every demo level holds a pool for every class its actors make: each
// level is loaded and its first frames spawn the map's and the script's
// actors; each actor's class (and the heroes the save menu may choose)
// brings the classes it makes, and each of those must have a pool in the
// level. A class made without a pool would make nothing, as the log says.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "objects/TypeRegistry.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaScriptHost.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

namespace {

// What each class's objects make while they play (their death pieces
// aside: every level has a pool for those).
const std::map<std::string, std::vector<std::string>>& DemoActorMakes() {
    static const std::map<std::string, std::vector<std::string>> makes = {
        {"PlayerRider", {"Shuriken"}},
        {"DogRobot", {"Player", "QuickTimeEventBlock"}},
        {"BikePlayer", {"Player"}},
        {"Ranged", {"Shuriken"}},
        {"StillRanged", {"Shuriken"}},
        {"Turret", {"BulletBig"}},
        {"Caterpilar", {"Shuriken", "Missile"}},
        {"RotateTurret", {"Shuriken"}},
        {"NastyEye", {"Shuriken"}},
        {"CopterBot", {"Shuriken"}},
        {"BlobbyMaker", {"Blobby"}},
        {"Blobby", {"BlobbyHead"}},
        {"BlobbyHead", {"Blobby"}},
        {"BlobbyTube", {"BlobbyHead"}},
        {"Blobbest", {"BlobbestBlob", "BlobbestHead", "CollisionBlock"}},
        {"BlobbestHead", {"BlobbestBlob"}},
        {"StillBomber", {"Bomb"}},
        {"MoleNinja", {"Shuriken"}},
        {"BlastVezi", {"Shuriken", "Lazor", "BlastBomb", "CollisionBlock", "Missile"}},
        {"ThunderDurr", {"DurrDummy", "DurrBullet", "DurrWave"}},
        {"FlamingFlamingo", {"FlamingoBall", "FlamingoHuricane"}},
        {"Wolfang", {"Chakramwolf"}},
        {"TitanBot", {"TitanHand", "Missile"}},
    };
    return makes;
}

// What a trigger block makes, by its event.
const std::map<std::string, std::string>& DemoTriggerMakes() {
    static const std::map<std::string, std::string> makes = {
        {"robot", "DogRobot"}, {"bike", "BikePlayer"}, {"blastbear", "Missile"}};
    return makes;
}

struct DemoLevelPools {
    std::set<std::string> pooled;
    std::set<std::string> made;
};

// Loads the level, runs its first frames, and reads its pools' classes
// and the classes its actors (and both heroes of the save menu) make.
DemoLevelPools ReadDemoLevel(const std::string& name) {
    tarn::test::CopyDemoLevelScript(name);
    GameWide() = GameWideState();
    DemoLevelPools result;
    tarn::test::CapturedStdout([&] {
        auto* level = new GameLevel("kestrun:levels/" + name + ".xml", false, -1);
        Game& game = Game::Engine();
        game.PushState(level);
        for (int frame = 0; frame < 4; ++frame)
            game.Step();
        TypeRegistry& types = TypeRegistry::GetInstance();
        const PoolManager& pools = ObjectsOf(*level).poolManager;
        std::vector<std::string> actors = {"Player", "PlayerRider"};
        for (const PoolEntry& entry : pools.GetEntries()) {
            result.pooled.insert(types.NameOf(entry.type()));
            for (int i = 0; i < entry.count(); ++i) {
                GameObject* object = entry.get(i);
                if (!object || object->IsDead())
                    continue;
                actors.push_back(types.NameOf(object->typeNumber));
                if (auto* trigger = dynamic_cast<QuickTimeEventBlock*>(object))
                    if (const auto found = DemoTriggerMakes().find(trigger->name); found != DemoTriggerMakes().end())
                        actors.push_back(found->second);
            }
        }
        // What is made makes in turn (a blob's head a new blob, a robot
        // form the hero on foot).
        for (size_t i = 0; i < actors.size(); ++i) {
            if (!result.made.insert(actors[i]).second)
                continue;
            if (const auto found = DemoActorMakes().find(actors[i]); found != DemoActorMakes().end())
                actors.insert(actors.end(), found->second.begin(), found->second.end());
        }
        level->finished = true;
        game.Step();
    });
    return result;
}

}  // namespace

TEST(DemoLevelPools, EveryClassTheActorsMakeHasAPool) {
    InstallLuaScriptHost();
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartAudio | kStartLua | kStartInput);
    ASSERT_TRUE(tarn::test::MountDemoPackages());
    RegisterLevelPoolClasses();
    for (const char* name :
         {"demo", "fire", "enemies", "blobs", "scripted", "wolfang", "blastvezi", "thunder", "rival", "titan", "ride"}) {
        const DemoLevelPools level = ReadDemoLevel(name);
        EXPECT_EQ(level.pooled.count("CollisionBlock"), 1u) << name << " was not read";
        EXPECT_GT(level.made.size(), 3u) << name << ": no actor of its own";
        for (const std::string& made : level.made)
            EXPECT_EQ(level.pooled.count(made), 1u) << name << " makes " << made << " without a pool for it";
    }
}
