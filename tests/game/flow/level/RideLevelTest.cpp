// The demo's ride level loads with the game's own pool classes and finds
// every file it names: its script, pictures, sounds and map.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "game/actors/heroes/BikePlayer.h"
#include "game/actors/heroes/DogRobot.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "game/flow/map/GameMap.h"
#include "script/runtime/LuaScriptHost.h"
#include "tests/game/flow/level/CameraLimitsStandIn.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

TEST(RideLevel, LoadsEverythingItNamesWithoutAMissingFile) {
    InstallLuaScriptHost();
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartAudio | kStartLua | kStartInput);
    ASSERT_TRUE(tarn::test::MountDemoPackages());
    // The ride script is copied to where the level looks for it.
    tarn::test::CopyDemoLevelScript("ride");
    RegisterLevelPoolClasses();
    GameWide() = GameWideState();
    // Lets the test read back the camera limits the level sets: here 0, 0, 5120 (330 × 16 − 160)
    // and 160 (19 × 16 − 144).
    tarn::test::StandInForCameraLimits();

    GameLevel* level = nullptr;
    const std::string log =
        tarn::test::CapturedStdout([&] { level = new GameLevel("kestrun:levels/ride.xml", false, -1); });
    // Each of these is written when a file cannot be found, a name is unknown, or the script
    // fails, so none of them may appear.
    for (const char* missing : {"Cannost locate", "Cannot load", "FAAAAIL", "file not found", "Unknow name",
                                "[Lua error]", "Lua error:"})
        EXPECT_EQ(log.find(missing), std::string::npos) << missing << "\n" << log;
    // The view keeps to the map.
    EXPECT_EQ(tarn::test::LockedCameraLimits(), (std::vector<double>{0.0, 0.0, 330.0 * 16 - 160, 19.0 * 16 - 144}));
    // Written by the ride script, which shows that it ran to the end.
    EXPECT_NE(log.find("Ride level: loaded"), std::string::npos) << log;
    EXPECT_FALSE(level->finished);
    ASSERT_NE(level->map, nullptr);
    // The map's width in pixels, at 16 per tile.
    EXPECT_GT(level->map->size.x * 16, 3328 + 160);
    // The hero, robot and lava sheets are each loaded once.
    for (const char* picture : {BikePlayer::kSheet, DogRobot::kSheet, QuickTimeEventBlock::kLavaSheet})
        EXPECT_EQ(level->assetManager.GetTextures().count(picture), 1u) << picture;
    delete level;
}
