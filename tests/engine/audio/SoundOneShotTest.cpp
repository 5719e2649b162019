// One-shots, channel volumes and sounds placed at objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/core/StartFlags.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
constexpr float kOneShotTolerance = 1e-4f;

}  // namespace

// Volumes map to gain as volume / 128, clamped to between 0 and 1: 200 gives 1.0 and -3 gives 0.
// Channel 2 is at full volume, so each source's maximum gain is 1.0.
TEST(SoundOneShot, PlayOnceSetsTheWholeSourceUp) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("shot.wav", 5);
    struct Case {
        int volume;
        float gain;
    };
    const Case cases[] = {{128, 1.0f}, {64, 0.5f}, {200, 1.0f}, {-3, 0.0f}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const int buffer = Sound::PlayOnce("shot.wav", true, c.volume, 2, {1.0f, 2.0f, 3.0f});
        ASSERT_GT(buffer, 0);
        // The pool hands out sources in order, so the nth one-shot plays on PoolSource(n).
        const ALuint source = PoolSource(index++);
        EXPECT_EQ(SourceInt(source, AL_BUFFER), buffer);
        EXPECT_EQ(SourceState(source), AL_PLAYING);
        EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), c.gain);
        EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_GAIN), 1.0f);
        EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.0f);
        EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_FALSE);
        const SourcePosition p = SourcePositionOf(source);
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        // The pool records the channel of the one-shot that took each source.
        EXPECT_EQ(SoundSourcePool::GetInstance().GetOwnerChannels()[static_cast<size_t>(index - 1)], 2);
    }
    // One buffer, kept by the global manager.
    EXPECT_EQ(AssetMannager::GetGlobal().GetSounds().size(), 1u);
}

// With a state running, a one-shot whose flag is false loads into the state's asset manager, and
// one whose flag is true loads into the global manager. PlayOncePitched plays on the next source,
// PoolSource(1), with the given pitch, and returns the buffer it played.
TEST(SoundOneShot, OneShotsLoadIntoTheCurrentStatesManager) {
    EngineHarness engine(kStartSDL | kStartScreen | kStartAudio);
    WriteLongWav("shot.wav", 5);
    Game& game = Game::Engine();
    game.PushState(engine.Make("A"));
    game.Begin();
    engine.Steps(1);
    GenericState* state = Game::GetCurrentState();
    ASSERT_NE(state, nullptr);

    ASSERT_GT(Sound::PlayOnce("shot.wav", false, 128, 0, {}), 0);
    const int pitched = Sound::PlayOncePitched("shot.wav", 1.25f, 128, 0, {});
    ASSERT_GT(pitched, 0);
    // Both plays share one entry for shot.wav in the state's manager.
    EXPECT_EQ(state->assetManager.GetSounds().size(), 1u);
    EXPECT_TRUE(AssetMannager::GetGlobal().GetSounds().empty());
    EXPECT_FLOAT_EQ(SourceFloat(PoolSource(1), AL_PITCH), 1.25f);
    EXPECT_EQ(SourceInt(PoolSource(1), AL_BUFFER), pitched);

    ASSERT_GT(Sound::PlayOnce("shot.wav", true, 128, 0, {}), 0);
    EXPECT_EQ(AssetMannager::GetGlobal().GetSounds().size(), 1u);
}

// A missing file gives -1 and is reported as having no source. A paused sound keeps source 0, so
// after kCount - 1 one-shots the pool is empty. Each refused one-shot then prints two lines, and
// Play prints a different second line.
TEST(SoundOneShot, MissingFilesAndAFullPoolPlayNothing) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Sound::PlayOnce("gone.wav", true, 128, 0, {}), -1);
    EXPECT_EQ(Sound::PlayOncePitched("gone.wav", 1.0f, 128, 0, {}), -1);
    const std::string missing = testing::internal::GetCapturedStdout();
    EXPECT_NE(missing.find("Cannot play gone.wav because no source\n"), std::string::npos) << missing;

    // A paused sound keeps its source while one-shots fill the rest.
    Sound paused("long.wav", 0);
    ASSERT_TRUE(paused.Play(true));
    paused.Pause();
    for (int i = 1; i < SoundSourcePool::kCount; ++i)
        ASSERT_GT(Sound::PlayOnce("long.wav", true, 128, 0, {}), 0) << i;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Sound::PlayOnce("long.wav", true, 128, 0, {}), -1);
    EXPECT_EQ(Sound::PlayOncePitched("long.wav", 1.0f, 128, 0, {}), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No sound sources left \nNo source\nNo sound sources left \nNo source\n");
    Sound late("long.wav", 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(late.Play(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No sound sources left \nCant find any source\n");

    EXPECT_TRUE(paused.IsPaused());
    paused.Resume();
    EXPECT_TRUE(paused.IsPlaying());
}

// Channels must lie between 0 and kChannelCount - 1. A refused PlayOnce leaves source 0 untouched
// in AL_INITIAL. SetChannelVolume takes -1 to mean every channel, so only -2 and larger numbers
// are tried here, and all channel gains stay at 1.0.
TEST(SoundOneShot, ChannelNumbersOutsideTheSixteenAreRefused) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("shot.wav", 5);
    for (int bad : {16, -1, 99}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Sound::PlayOnce("shot.wav", true, 128, bad, {}), -1);
        EXPECT_EQ(Sound::PlayOncePitched("shot.wav", 1.0f, 128, bad, {}), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string n = std::to_string(bad);
        EXPECT_NE(out.find("[Sound::PlayOnce] Channel " + n + " is out of range"), std::string::npos) << out;
        EXPECT_NE(out.find("[Sound::PlayOncePitched] Channel " + n + " is out of range"), std::string::npos) << out;
    }
    EXPECT_EQ(SourceState(PoolSource(0)), AL_INITIAL);
    for (int bad : {16, -2, 1000}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Sound::SetChannelVolume(10, bad));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("[Sound::SetChannelVolume] Channel " +
                                                              std::to_string(bad) + " is out of range"),
                  std::string::npos);
    }
    for (int c = 0; c < Sound::kChannelCount; ++c)
        EXPECT_FLOAT_EQ(Sound::GetChannelGain(c), 1.0f) << c;
}

// A channel's volume caps AL_MAX_GAIN, both on sources already playing and on those started later,
// while AL_GAIN keeps the sound's own volume. Only sources on that channel change: 64 gives a cap
// of 0.5.
TEST(SoundOneShot, ChannelVolumeCapsWhatPlaysOnTheChannelAtOnce) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav");
    ASSERT_TRUE(Sound::SetChannelVolume(64, 1));
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(1), 0.5f);
    ASSERT_GT(Sound::PlayOnce("long.wav", true, 128, 1, {}), 0);
    const ALuint shot = PoolSource(0);
    EXPECT_FLOAT_EQ(SourceFloat(shot, AL_GAIN), 1.0f);
    EXPECT_FLOAT_EQ(SourceFloat(shot, AL_MAX_GAIN), 0.5f);
    Sound music("long.wav", 1);
    ASSERT_TRUE(music.Play(true));
    EXPECT_FLOAT_EQ(SourceFloat(music.GetSource(), AL_MAX_GAIN), 0.5f);
    Sound other("long.wav", 2);
    ASSERT_TRUE(other.Play(true));

    ASSERT_TRUE(Sound::SetChannelVolume(0, 1));
    EXPECT_FLOAT_EQ(SourceFloat(shot, AL_MAX_GAIN), 0.0f);
    EXPECT_FLOAT_EQ(SourceFloat(music.GetSource(), AL_MAX_GAIN), 0.0f);
    EXPECT_FLOAT_EQ(SourceFloat(other.GetSource(), AL_MAX_GAIN), 1.0f);

    // -1 reaches every channel; a byte above 128 lifts the cap above 1.
    ASSERT_TRUE(Sound::SetChannelVolume(255, -1));
    // 255 / 128 is about 1.99, applied to every channel and to every source already playing.
    for (int c = 0; c < Sound::kChannelCount; ++c)
        EXPECT_FLOAT_EQ(Sound::GetChannelGain(c), 255.0f / 128.0f) << c;
    EXPECT_FLOAT_EQ(SourceFloat(other.GetSource(), AL_MAX_GAIN), 255.0f / 128.0f);
    EXPECT_FLOAT_EQ(SourceFloat(shot, AL_MAX_GAIN), 255.0f / 128.0f);
}

namespace {
}  // namespace

