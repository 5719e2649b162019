// The pictures and sounds blocks load by name are in the demo content, cut
// as the blocks play them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

TEST(BlockContent, TheDemoPackagesHoldWhatBlocksLoad) {
    BlockWorld world(kStartSDL | kStartScreen);
    for (const char* package : {"data.kelp", "snd.kelp"})
        std::filesystem::copy_file(ExecutableFolder() + package, GetBasePath(package));
    ResourceManager& resources = ResourceManager::GetInstance();
    ASSERT_TRUE(resources.Load("data.kelp", "kestrun"));
    ASSERT_TRUE(resources.Load("snd.kelp", "sound"));

    struct Case {
        const char* what;
        Sprite sprite;
        const char* sheet;
        int sheetW, sheetH;
        int frameW, frameH;  // the first frame's clip
        int frames;
    };
    const Case cases[] = {
        {"brittle", BrittleBlock(0, 0).sprite, BrittleBlock::kSheet, 144, 16, 144, 16, 1},
        {"piston", PistonBlock(0, 0, 0, 0, "").sprite, PistonBlock::kSheet, 32, 16, 32, 16, 1},
        {"big piston", PistonBlock(0, 0, 0, 0, "big").sprite, PistonBlock::kBigSheet, 64, 16, 64, 16, 1},
        {"fading", FadingBlock(0, 0, 10.0f).sprite, FadingBlock::kSheet, 64, 64, 16, 16, 3},
        {"platform", MovingBlock(0, 0, {}, "").sprite, MovingBlock::kSheet, 96, 8, 32, 8, 3},
        {"small platform", MovingBlock(0, 0, {}, "small").sprite, MovingBlock::kSmallSheet, 48, 8, 16, 8, 3},
        {"floater", MovingBlock(0, 0, {}, "floater").sprite, MovingBlock::kFloaterSheet, 192, 48, 32, 16, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.sprite.IsLoaded());
        EXPECT_EQ(c.sprite.name, c.sheet);
        EXPECT_EQ(c.sprite.GetWidth(), c.sheetW);
        EXPECT_EQ(c.sprite.GetHeight(), c.sheetH);
        EXPECT_EQ(c.sprite.GetFrameWidth(), c.frameW);
        EXPECT_EQ(c.sprite.GetFrameHeight(), c.frameH);
        EXPECT_EQ(c.sprite.GetFrameCount(), c.frames);
    }
    for (const char* sound : {BrittleBlock::kCrackSound, PistonBlock::kHitSound}) {
        SCOPED_TRACE(sound);
        SDL_RWops* file = resources.GetFile(sound);
        ASSERT_NE(file, nullptr);
        EXPECT_GT(SDL_RWsize(file), 44);
        SDL_RWclose(file);
    }
}
