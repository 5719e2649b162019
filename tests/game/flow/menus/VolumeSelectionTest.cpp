// The sound options: volume bars over the channel volumes, the sample
// sound, the unlock sequence with its resets, the sound test over the
// package listings (empty ones too) and what the screen stores.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Locale.h"
#include "game/flow/menus/TitleMusic.h"
#include "game/flow/menus/VolumeSelection.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace {

class VolumeSelectionTest : public tarn::test::MenuTest {
protected:
    // Up, up, down, down, left, right, left, right, attack, jump: all but
    // the confirm.
    void EnterSequence() {
        for (SDL_Keycode key :
             {SDLK_UP, SDLK_UP, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_LEFT, SDLK_RIGHT, SDLK_x, SDLK_z})
            Press(key);
    }
};

int ChannelVolume(int channel) {
    return static_cast<int>(std::lround(Sound::GetChannelGain(channel) * 128.0f));
}

}  // namespace

TEST(VolumeLevels, LevelsAndChannelVolumes) {
    // trunc(level × 12.8)
    const int volumes[11] = {0, 12, 25, 38, 51, 64, 76, 89, 102, 115, 128};
    for (int32_t level = 0; level <= 10; ++level) {
        EXPECT_EQ(VolumeSelection::ChannelVolume(level), volumes[level]) << level;
        EXPECT_EQ(VolumeSelection::LevelOf(volumes[level]), level) << level;
    }
    // ceil(volume / 12.8)
    const struct {
        int volume;
        int32_t level;
    } back[] = {{1, 1}, {12, 1}, {13, 2}, {64, 5}, {65, 6}, {116, 10}, {127, 10}};
    for (const auto& c : back)
        EXPECT_EQ(VolumeSelection::LevelOf(c.volume), c.level) << c.volume;
}

TEST_F(VolumeSelectionTest, BarsSetTheChannelsAndTheVolumesAreSaved) {
    RegisterLocale("options-music", "music");
    RegisterLocale("options-sfx", "effects");
    RegisterLocale("options-close", "close");
    Sound::SetChannelVolume(128, -1);
    VolumeSelection* screen = Open<VolumeSelection>();
    ASSERT_FALSE(HasFatalFailure());
    // A confirm held from the screen before: the click, but no sample on
    // the first update.
    Press(SDLK_RETURN);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:menu click.wav"});
    EXPECT_EQ(screen->GetLine(0), "> music [||||||||||]");
    EXPECT_EQ(screen->GetLine(1), "<  effects [||||||||||]");
    EXPECT_EQ(screen->GetLine(2), "<  [close]");
    EXPECT_EQ(screen->GetLine(3), "");

    Press(SDLK_LEFT);
    EXPECT_EQ(screen->GetLine(0), "> music [|||||||||']");
    EXPECT_EQ(ChannelVolume(VolumeSelection::kMusicChannel), 115);
    EXPECT_TRUE(TakePlayedSounds().empty());

    // The effects bar plays its sample at every change, at 0 too.
    Press(SDLK_DOWN);
    for (int i = 0; i < 11; ++i) {
        Press(SDLK_LEFT);
        EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:yay1.wav"}) << i;
    }
    EXPECT_EQ(screen->GetLine(1), "> effects ['''''''''']");
    EXPECT_EQ(ChannelVolume(VolumeSelection::kEffectsChannel), 0);
    Press(SDLK_RIGHT);
    EXPECT_EQ(ChannelVolume(VolumeSelection::kEffectsChannel), 12);

    // Left on the back row leaves.
    Press(SDLK_DOWN);
    EXPECT_EQ(screen->GetLine(2), "> [close]");
    Press(SDLK_LEFT);
    EXPECT_TRUE(screen->finished);
    ASSERT_TRUE(StepUntilClosed(screen));
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("master0", -1), 1);
    EXPECT_EQ(GameSettings::GetInt("master1", -1), 9);
}

// Start-up takes any level the settings file holds (trunc(level × 12.8),
// up to 255); the screen shows what it reads back, one "|" per unit past
// 10 too, and every frame draws its rows.
TEST_F(VolumeSelectionTest, EveryStoredVolumeShowsItsBar) {
    RegisterLocale("options-music", "music");
    RegisterLocale("options-sfx", "effects");
    const struct {
        int32_t stored;
        int units;  // "|" shown; "'" fill the rest up to 10
    } cases[] = {{7, 7}, {10, 10}, {12, 12}, {20, 20}, {127, 20}, {2147483647, 20}, {-3, 0}};
    for (const auto& c : cases) {
        // "conf.dat" as a hand edit leaves it: two integer records.
        std::vector<uint8_t> file;
        for (const char* name : {"master0", "master1"}) {
            file.push_back(1);
            file.push_back(7);
            file.insert(file.end(), name, name + 7);
            for (int shift = 0; shift < 32; shift += 8)
                file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c.stored) >> shift));
        }
        tarn::test::WriteFile("conf.dat", file);
        ReloadSettings();
        GameBehavior::ApplySavedVolumes();
        VolumeSelection* screen = Open<VolumeSelection>();
        ASSERT_FALSE(HasFatalFailure());
        Frame();
        const std::string bar = " [" + std::string(static_cast<size_t>(c.units), '|') +
                                std::string(static_cast<size_t>(std::max(10 - c.units, 0)), '\'') + "]";
        EXPECT_EQ(screen->GetLine(0), "> music" + bar) << c.stored;
        EXPECT_EQ(screen->GetLine(1), "<  effects" + bar) << c.stored;
        screen->finished = true;
        ASSERT_TRUE(StepUntilClosed(screen));
    }
}

TEST_F(VolumeSelectionTest, TheSequenceUnlocksTheSoundTest) {
    Sound title("bgmusic:theme.ogg", VolumeSelection::kMusicChannel);
    ASSERT_TRUE(title.Play(true));
    TitleMusic() = &title;
    VolumeSelection* screen = Open<VolumeSelection>();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(screen->InputsExpected(), 11u);

    // A wrong input starts the sequence again.
    Press(SDLK_UP);
    Press(SDLK_UP);
    EXPECT_EQ(screen->InputsExpected(), 9u);
    Press(SDLK_UP);
    EXPECT_EQ(screen->InputsExpected(), 11u);

    EnterSequence();
    // Attack was one of the last two expected: it did not leave.
    EXPECT_FALSE(screen->finished);
    EXPECT_EQ(screen->InputsExpected(), 1u);
    TakePlayedSounds();
    Press(SDLK_RETURN);
    EXPECT_TRUE(screen->IsUnlocked());
    EXPECT_EQ(screen->InputsExpected(), 11u);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:fanfarra.ogg"});
    EXPECT_TRUE(title.IsPaused());

    // The tests list the packages' files.
    EXPECT_EQ(screen->GetMusicFiles(), ResourceManager::GetInstance().GetPackage("bgmusic")->ListFiles());
    const std::vector<std::string> effects = ResourceManager::GetInstance().GetPackage("sound")->ListFiles();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(screen->GetEffectFiles(), effects);
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    EXPECT_EQ(screen->GetLine(2), "> bgm [ theme.ogg ]");
    EXPECT_EQ(screen->GetLine(3), "<  sfx [ " + effects[0] + " ]");
    EXPECT_EQ(screen->GetLine(4), "<  [options-close]");
    // Attack plays the test now instead of leaving, and stops it again.
    Press(SDLK_x);
    EXPECT_FALSE(screen->finished);
    EXPECT_TRUE(screen->GetMusicTest().IsPlaying());
    EXPECT_EQ(screen->GetMusicTest().GetClassType(), VolumeSelection::kMusicChannel);
    Press(SDLK_x);
    EXPECT_FALSE(screen->GetMusicTest().IsPlaying());
    // Left past the first effect goes to the last, and plays it.
    Press(SDLK_DOWN);
    Press(SDLK_LEFT);
    EXPECT_EQ(screen->GetLine(3), "> sfx [ " + effects.back() + " ]");
    EXPECT_EQ(screen->GetEffectTest().GetFileName(), "sound:" + effects.back());
    Press(SDLK_RIGHT);
    EXPECT_EQ(screen->GetLine(3), "> sfx [ " + effects[0] + " ]");
    // No sample while the test is unlocked.
    Press(SDLK_UP);
    Press(SDLK_UP);
    Press(SDLK_LEFT);
    EXPECT_TRUE(TakePlayedSounds().empty());

    // Escape still leaves; the title music goes on.
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(screen->finished);
    ASSERT_TRUE(StepUntilClosed(screen));
    EXPECT_TRUE(title.IsPlaying());
    EXPECT_FALSE(title.IsPaused());
    TitleMusic() = nullptr;
}

TEST_F(VolumeSelectionTest, TheLastElementTakenByItsOwnActionStartsTheSequenceAgain) {
    VolumeSelection* screen = Open<VolumeSelection>();
    ASSERT_FALSE(HasFatalFailure());
    EnterSequence();
    ASSERT_EQ(screen->InputsExpected(), 1u);
    // Jump is the element left; taking it empties the queue.
    Press(SDLK_z);
    EXPECT_EQ(screen->InputsExpected(), 11u);
    EXPECT_FALSE(screen->IsUnlocked());
    // Further input is compared as usual.
    Press(SDLK_UP);
    EXPECT_EQ(screen->InputsExpected(), 10u);
    Press(SDLK_RETURN);
    EXPECT_FALSE(screen->IsUnlocked());
}

TEST_F(VolumeSelectionTest, EmptyFileListsGiveATestWithNothingToPlay) {
    // Music not mounted at all, effects mounted but empty.
    ResourceManager& resources = ResourceManager::GetInstance();
    ASSERT_TRUE(resources.Unload("bgmusic"));
    ASSERT_TRUE(resources.Unload("sound"));
    ASSERT_TRUE(kelp::PackageWriter().Write(GetBasePath("empty.kelp")));
    ASSERT_TRUE(resources.Load("empty.kelp", "sound"));
    VolumeSelection* screen = Open<VolumeSelection>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(screen->GetMusicFiles().empty());
    EXPECT_TRUE(screen->GetEffectFiles().empty());
    EnterSequence();
    Press(SDLK_RETURN);
    ASSERT_TRUE(screen->IsUnlocked());
    for (SDL_Keycode row : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}) {
        Press(row);
        for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_x, SDLK_z})
            Press(key);
    }
    EXPECT_EQ(screen->GetCursor(), 3);
    EXPECT_EQ(screen->GetLine(2), "<  bgm [  ]");
    EXPECT_EQ(screen->GetLine(3), "> sfx [  ]");
    EXPECT_FALSE(screen->GetMusicTest().IsPlaying());
    EXPECT_FALSE(screen->GetEffectTest().IsPlaying());
    EXPECT_FALSE(screen->finished);
}
