// The pictures and sounds the motorbike, the robot and the triggers load by
// name are in the demo content, cut as they play them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/core/Game.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/BikePlayer.h"
#include "game/actors/DogRobot.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

// Copies the demo packages into the base folder and mounts them under the aliases the actors'
// picture and sound names use. It then checks the size and frame count of every sheet the rides
// load.
TEST(RideContent, TheDemoPackagesHoldWhatTheRidesLoad) {
    BlockWorld world(kStartSDL | kStartScreen);
    for (const char* package : {"data.kelp", "snd.kelp"})
        std::filesystem::copy_file(ExecutableFolder() + package, GetBasePath(package));
    ResourceManager& resources = ResourceManager::GetInstance();
    ASSERT_TRUE(resources.Load("data.kelp", "kestrun"));
    ASSERT_TRUE(resources.Load("snd.kelp", "sound"));

    // Sprites are made by the current state's asset manager, the same one the constructed actors
    // use.
    AssetMannager& assets = Game::GetCurrentState()->assetManager;
    const BikePlayer bike(0.0f, 0.0f);
    const DogRobot robot(0.0f, 0.0f);
    Sprite lava = assets.MakeSprite(QuickTimeEventBlock::kLavaSheet);
    // A 16 by 32 grid on the 128 by 32 lava sheet cuts 128 / 16 = 8 frames in one row, as the
    // table expects.
    lava.SetGrid(16, 32);
    Sprite chase = assets.MakeSprite(QuickTimeEventBlock::kChaseSheet);
    Sprite death = assets.MakeSprite(BikePlayer::kDeathImage);
    struct Case {
        const char* what;
        Sprite sprite;
        const char* sheet;
        int sheetW, sheetH;
        int frames;  // across the sheet, as the game cuts it
    };
    // Each Case copies its Sprite, so the temporary wall blocks can go away after the table is
    // built.
    const Case cases[] = {
        {"bike", bike.sheet, BikePlayer::kSheet, 64, 128, 2},
        {"exhaust", bike.smoke, BikePlayer::kSmoke, 32, 8, 4},
        {"robot", robot.sheet, DogRobot::kSheet, 192, 256, 6},
        {"jet", robot.fx, DogRobot::kJetSheet, 32, 48, 2},
        {"wall1", QuickTimeEventBlock(0, 0, "wall1").sprite, QuickTimeEventBlock::kWall1Sheet, 32, 32, 1},
        {"wall2", QuickTimeEventBlock(0, 0, "wall2").sprite, QuickTimeEventBlock::kWall2Sheet, 32, 32, 1},
        {"lava", lava, QuickTimeEventBlock::kLavaSheet, 128, 32, 8},
        {"chase", chase, QuickTimeEventBlock::kChaseSheet, 64, 320, 1},
        {"rider", death, BikePlayer::kDeathImage, 16, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.sprite.IsLoaded());
        EXPECT_EQ(c.sprite.name, c.sheet);
        EXPECT_EQ(c.sprite.GetWidth(), c.sheetW);
        EXPECT_EQ(c.sprite.GetHeight(), c.sheetH);
        // Frame counts follow the grid each actor sets: the 192-wide robot sheet in 32-wide cells
        // gives 6.
        EXPECT_EQ(c.sprite.GetFrameCount(), c.frames);
    }
    // Sounds are only checked to open and to hold more than 44 bytes.
    for (const char* sound : {BikePlayer::kBoomSound, QuickTimeEventBlock::kWallDownSound}) {
        SCOPED_TRACE(sound);
        // The RWops handle from GetFile is closed right after the size check.
        SDL_RWops* file = resources.GetFile(sound);
        ASSERT_NE(file, nullptr);
        EXPECT_GT(SDL_RWsize(file), 44);
        SDL_RWclose(file);
    }
}
