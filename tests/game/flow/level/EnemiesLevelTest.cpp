// The demo's enemies level loads with the game's own pool classes, finds
// every file it names, and its first frame places every enemy of its map.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "game/actors/monsters/Arapaima.h"
#include "game/actors/monsters/Caterpilar.h"
#include "game/actors/monsters/CopterBot.h"
#include "game/actors/monsters/DashBird.h"
#include "game/actors/monsters/NastyEye.h"
#include "game/actors/monsters/RotateTurret.h"
#include "game/actors/monsters/Succinator.h"
#include "game/actors/monsters/Turret.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaScriptHost.h"
#include "tests/game/flow/level/CameraLimitsStandIn.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

// Setup comes before the level is built: the packages are mounted, the level's script is copied,
// the pool classes are registered and the game-wide state is reset, so the constructor below can
// find all of them.
TEST(EnemiesLevel, LoadsEverythingItNamesAndPlacesEachEnemy) {
    InstallLuaScriptHost();
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartAudio | kStartLua | kStartInput);
    ASSERT_TRUE(tarn::test::MountDemoPackages());
    tarn::test::CopyDemoLevelScript("enemies");
    RegisterLevelPoolClasses();
    GameWide() = GameWideState();
    tarn::test::StandInForCameraLimits();

    GameLevel* level = nullptr;
    const std::string log =
        tarn::test::CapturedStdout([&] { level = new GameLevel("kestrun:levels/enemies.xml", false, -1); });
    // These phrases are matched exactly as written. A match anywhere in the log fails the test and
    // prints the whole log.
    for (const char* missing : {"Cannost locate", "Cannot load", "FAAAAIL", "file not found", "Unknow name",
                                "[Lua error]", "Lua error:"})
        EXPECT_EQ(log.find(missing), std::string::npos) << missing << "\n" << log;
    // The view keeps to the map.
    EXPECT_EQ(tarn::test::LockedCameraLimits(), (std::vector<double>{0.0, 0.0, 128.0 * 16 - 160, 16.0 * 16 - 144}));
    EXPECT_NE(log.find("Enemies level: loaded"), std::string::npos) << log;
    // The first frame spawns the map's objects.
    const std::string firstFrame = tarn::test::CapturedStdout([&] {
        Game& game = Game::Engine();
        game.PushState(level);
        // Begin is called only when the level is the only state on the stack.
        if (game.GetStack().size() == 1)
            game.Begin();
        // Enemies are counted after these three steps, so every spawn must have happened by then.
        for (int frame = 0; frame < 3; ++frame)
            game.Step();
    });
    EXPECT_EQ(firstFrame.find("Unknow mob-string"), std::string::npos) << firstFrame;
    // Each sheet must appear exactly once in the level's texture table, including Caterpilar's
    // broken sheet and Succinator's breath.
    for (const char* picture : {Turret::kSheet, CopterBot::kSheet, DashBird::kSheet, Caterpilar::kSheet,
                                Caterpilar::kBrokenSheet, Arapaima::kSheet, NastyEye::kSheet, RotateTurret::kSheet,
                                Succinator::kSheet, Succinator::kBreath})
        EXPECT_EQ(level->assetManager.GetTextures().count(picture), 1u) << picture;

    std::map<int32_t, int> placed;
    // Dead objects are left out of the count per type.
    const ObjectList all = ObjectsOf(*level).poolManager.GetObjects(-1);
    for (int32_t i = 0; i < all.count; ++i)
        if (!all.objects[i]->IsDead())
            ++placed[all.objects[i]->typeNumber];
    // The expected counts add up to twelve enemies. A type that never spawned reads as 0 through
    // operator[], so the failure message shows its registered name.
    const std::pair<int32_t, int> expected[] = {
        {TypeId<Turret>(), 2},   {TypeId<CopterBot>(), 1},    {TypeId<DashBird>(), 1},
        {TypeId<Caterpilar>(), 1}, {TypeId<RotateTurret>(), 2}, {TypeId<NastyEye>(), 1},
        {TypeId<Arapaima>(), 1}, {TypeId<Succinator>(), 3},
    };
    for (const auto& [type, count] : expected)
        EXPECT_EQ(placed[type], count) << TypeRegistry::GetInstance().NameOf(type);
}
