// The pictures and sounds blocks (and the hero forms the triggers make)
// load by name are in the demo content, cut as they play them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <initializer_list>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/heroes/BikePlayer.h"
#include "game/actors/heroes/DogRobot.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

namespace {

// One expected picture: a label for the failure trace, the sprite to check, the name it must
// carry, the whole picture's size, its clip size and its frame count.
struct SheetCase {
    const char* what;
    Sprite sprite;
    const char* sheet;
    int sheetW, sheetH;
    int frameW, frameH;  // the clip (a grid alone leaves the whole picture)
    int frames;          // across the picture
};

// The game's pictures and sounds, as the build packed them.
void MountDemoPackages() {
    // With default options copy_file reports an error if the target already exists, so each
    // process can mount these packages only once.
    for (const char* package : {"data.kelp", "snd.kelp"})
        std::filesystem::copy_file(ExecutableFolder() + package, GetBasePath(package));
    ResourceManager& resources = ResourceManager::GetInstance();
    // An ASSERT failing here returns from this helper only, so the calling test carries on and
    // reports its own expectations against whatever did load.
    ASSERT_TRUE(resources.Load("data.kelp", "kestrun"));
    ASSERT_TRUE(resources.Load("snd.kelp", "sound"));
}

// Every field of every case is checked with EXPECT, so one run reports all wrong sheets, and the
// trace names the case each failure belongs to.
void ExpectSheets(std::initializer_list<SheetCase> cases) {
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.sprite.IsLoaded());
        EXPECT_EQ(c.sprite.name, c.sheet);
        EXPECT_EQ(c.sprite.GetWidth(), c.sheetW);
        EXPECT_EQ(c.sprite.GetHeight(), c.sheetH);
        EXPECT_EQ(c.sprite.GetFrameWidth(), c.frameW);
        EXPECT_EQ(c.sprite.GetFrameHeight(), c.frameH);
        EXPECT_EQ(c.sprite.GetFrameCount(), c.frames);
    }
}

void ExpectSounds(std::initializer_list<const char*> sounds) {
    for (const char* sound : sounds) {
        SCOPED_TRACE(sound);
        // A missing sound ends this helper at once, and the sounds after it in the list go
        // unchecked.
        SDL_RWops* file = ResourceManager::GetInstance().GetFile(sound);
        ASSERT_NE(file, nullptr);
        EXPECT_GT(SDL_RWsize(file), 44);
        // Each file is closed after its size check, so no handle is left open between names.
        SDL_RWclose(file);
    }
}

}  // namespace

TEST(BlockContent, TheDemoPackagesHoldWhatBlocksLoad) {
    // The world starts SDL and the screen before the packages are mounted, and the blocks are only
    // built inside the case list, so their sprites load with both packages present.
    BlockWorld world(kStartSDL | kStartScreen);
    MountDemoPackages();
    ExpectSheets({
        {"brittle", BrittleBlock(0, 0).sprite, BrittleBlock::kSheet, 144, 16, 144, 16, 1},
        {"piston", PistonBlock(0, 0, 0, 0, "").sprite, PistonBlock::kSheet, 32, 16, 32, 16, 1},
        {"big piston", PistonBlock(0, 0, 0, 0, "big").sprite, PistonBlock::kBigSheet, 64, 16, 64, 16, 1},
        {"fading", FadingBlock(0, 0, 10.0f).sprite, FadingBlock::kSheet, 64, 64, 16, 16, 3},
        {"platform", MovingBlock(0, 0, {}, "").sprite, MovingBlock::kSheet, 96, 8, 32, 8, 3},
        {"small platform", MovingBlock(0, 0, {}, "small").sprite, MovingBlock::kSmallSheet, 48, 8, 16, 8, 3},
        {"floater", MovingBlock(0, 0, {}, "floater").sprite, MovingBlock::kFloaterSheet, 192, 48, 32, 16, 5},
    });
    // The sounds are looked up by the same names the block classes use, in the already mounted
    // sound package.
    ExpectSounds({BrittleBlock::kCrackSound, PistonBlock::kHitSound});
}

TEST(BlockContent, TheDemoPackagesHoldWhatTriggersAndTheRidesLoad) {
    BlockWorld world(kStartSDL | kStartScreen);
    MountDemoPackages();
    // Sprites that no object owns come straight from the state's asset manager.
    AssetMannager& assets = world.state->assetManager;
    // The rides are built after mounting and checked through their sprite members.
    const BikePlayer bike(0.0f, 0.0f);
    const DogRobot robot(0.0f, 0.0f);
    Sprite lava = assets.MakeSprite(QuickTimeEventBlock::kLavaSheet);
    // The grid alone sets the frame count and leaves the clip at the whole picture: a 16-wide grid
    // over the 128-wide sheet gives 8 frames while the clip stays 128 by 32.
    lava.SetGrid(16, 32);
    ExpectSheets({
        {"bike", bike.sheet, BikePlayer::kSheet, 64, 128, 64, 128, 2},
        {"exhaust", bike.smoke, BikePlayer::kSmoke, 32, 8, 8, 8, 4},
        {"robot", robot.sheet, DogRobot::kSheet, 192, 256, 192, 256, 6},
        {"jet", robot.fx, DogRobot::kJetSheet, 32, 48, 32, 48, 2},
        {"wall1", QuickTimeEventBlock(0, 0, "wall1").sprite, QuickTimeEventBlock::kWall1Sheet, 32, 32, 16, 32, 1},
        {"wall2", QuickTimeEventBlock(0, 0, "wall2").sprite, QuickTimeEventBlock::kWall2Sheet, 32, 32, 16, 32, 1},
        {"lava", lava, QuickTimeEventBlock::kLavaSheet, 128, 32, 128, 32, 8},
        // The bear boss's whole sheet; the chase shows row 9 of it.
        {"chase", assets.MakeSprite(QuickTimeEventBlock::kChaseSheet), QuickTimeEventBlock::kChaseSheet, 192, 576, 192,
         576, 1},
        {"rider", assets.MakeSprite(BikePlayer::kDeathImage), BikePlayer::kDeathImage, 16, 32, 16, 32, 1},
    });
    // The rides' sound and the trigger's sound are checked last, on the same mounts.
    ExpectSounds({BikePlayer::kBoomSound, QuickTimeEventBlock::kWallDownSound});
}
