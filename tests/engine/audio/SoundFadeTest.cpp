// Gain fades, stepped by hand with fixed time steps and once through the
// frame loop; the gains are read back from OpenAL.
#include <gtest/gtest.h>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// Fade gains are built up by adding one float step per update, so after up to eleven steps they
// are compared within this margin.
constexpr float kFadeTolerance = 1e-4f;
}  // namespace

// A target of 64 out of 128 is a gain of 0.5. At a rate of 0.3 per second, each 0.2 s update adds
// 0.06, starting from gain 0.
TEST(SoundFade, FadeInEndsOnTheFrameThatReachesTheTargetWithTheGainItReached) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("tune.wav");
    Sound tune("tune.wav", 1);
    ASSERT_TRUE(tune.FadeIn(0.3f, 64.0f, true));
    const ALuint source = tune.GetSource();
    ASSERT_NE(source, 0u);
    EXPECT_EQ(tune.GetVolume(), 0);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.0f);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_TRUE);
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    // The fade stores its target as a gain, 64 / 128 = 0.5, together with the sound's channel.
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].target, 0.5f);
    EXPECT_EQ(Sound::GetFades()[0].channel, 1);

    // 0.06 per step: eight steps stay below 0.5, the ninth passes it.
    for (int step = 1; step <= 8; ++step) {
        // After step 8 the gain is 0.06 × 8 = 0.48, still below 0.5, so the fade stays listed.
        Sound::UpdateFades(0.2f);
        EXPECT_NEAR(SourceFloat(source, AL_GAIN), 0.06f * static_cast<float>(step), kFadeTolerance) << step;
        ASSERT_EQ(Sound::GetFades().size(), 1u) << step;
    }
    // Step 9 lands on 0.54: the gain keeps that overshoot rather than being clamped to 0.5, and
    // the fade is removed.
    Sound::UpdateFades(0.2f);
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 0.54f, kFadeTolerance);
    EXPECT_TRUE(Sound::GetFades().empty());
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    EXPECT_EQ(tune.GetVolume(), 0);  // the fade never changes the stored volume

    // Already playing: no second fade-in.
    EXPECT_FALSE(tune.FadeIn(0.3f, 128.0f, true));
    // A refused FadeIn adds no entry to the list.
    EXPECT_TRUE(Sound::GetFades().empty());
}

// An update of 0 s adds nothing and must not end the fade. The next 0.2 s update still gives
// exactly the first step, 0.06.
TEST(SoundFade, AFadeInLivesThroughAFrameThatTookNoTime) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("tune.wav");
    Sound tune("tune.wav", 1);
    ASSERT_TRUE(tune.FadeIn(0.3f, 64.0f, true));
    const ALuint source = tune.GetSource();
    Sound::UpdateFades(0.0f);
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    Sound::UpdateFades(0.2f);
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 0.06f, kFadeTolerance);
}

// A playing sound at full volume starts its fade-out from gain 1.0. A rate of 0.5 is stored as
// -0.5, giving -0.1 per 0.2 s update, and the gain is expected never to go below 0.
TEST(SoundFade, FadeOutStepsDownAndStopsTheSourceAtZero) {
    PlayingSound playing;
    ASSERT_TRUE(playing.started);
    Sound& tune = playing.sound;
    const ALuint source = playing.source;
    ASSERT_TRUE(tune.FadeOut(0.5f, 0.0f));
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].rate, -0.5f);

    float expected = 1.0f;
    int frames = 0;
    // The cap of 20 updates makes a fade that never ends fail the test instead of hanging it.
    while (!Sound::GetFades().empty() && frames < 20) {
        Sound::UpdateFades(0.2f);
        ++frames;
        expected = std::max(expected - 0.1f, 0.0f);
        EXPECT_NEAR(SourceFloat(source, AL_GAIN), expected, kFadeTolerance) << frames;
    }
    EXPECT_TRUE(Sound::GetFades().empty());
    // Ten steps of 0.1 reach zero only if no rounding is left, so one extra update is allowed.
    EXPECT_LE(frames, 11);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.0f);
    EXPECT_EQ(SourceState(source), AL_STOPPED);
    EXPECT_FALSE(tune.IsPlaying());
}

// A rate of -1 is stored as -1 and acts as a rate of 1, so each 0.2 s update takes off 0.2. The
// target of 64 is a gain of 0.5.
TEST(SoundFade, FadeOutToAPartVolumeKeepsPlayingAndANegativeRateCountsAsItsSize) {
    PlayingSound playing;
    ASSERT_TRUE(playing.started);
    Sound& tune = playing.sound;
    const ALuint source = playing.source;
    ASSERT_TRUE(tune.FadeOut(-1.0f, 64.0f));
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].rate, -1.0f);
    for (int i = 0; i < 3; ++i)
        Sound::UpdateFades(0.2f);
    // 0.8 and 0.6 stay above 0.5; the third step ends at 0.4, not at 0.5.
    EXPECT_TRUE(Sound::GetFades().empty());
    EXPECT_NEAR(SourceFloat(source, AL_GAIN), 0.4f, kFadeTolerance);
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    EXPECT_EQ(tune.GetVolume(), 128);
}

// SetVolume(64) makes the gain 0.5, so a fade-out target of 64 or more is refused and the gain is
// left at 0.5. A paused sound counts as not playing.
TEST(SoundFade, FadeOutRefusesTargetsAtOrAboveTheVolumeAndSoundsThatDoNotPlay) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("tune.wav");
    Sound tune("tune.wav", 0);
    EXPECT_FALSE(tune.FadeOut(0.5f, 0.0f));  // not playing
    ASSERT_TRUE(tune.Play(true));
    tune.SetVolume(64);
    const ALuint source = tune.GetSource();
    for (float target : {64.0f, 100.0f, 128.0f}) {
        EXPECT_FALSE(tune.FadeOut(0.5f, target)) << target;
    }
    EXPECT_TRUE(Sound::GetFades().empty());
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.5f);
    tune.Pause();
    EXPECT_FALSE(tune.FadeOut(0.5f, 0.0f));
    EXPECT_TRUE(Sound::GetFades().empty());
}

// A rate of 0.1 adds only 0.02 per update, so the fade is still running when Erase frees the
// sound. The next update drops the fade without printing anything.
TEST(SoundFade, AFadeEndsWhenItsAssetManagerErasedTheSound) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("tune.wav");
    AssetMannager assets;
    Sound tune = assets.MakeSound("tune.wav");
    ASSERT_TRUE(tune.FadeIn(0.1f, 128.0f, true));
    Sound::UpdateFades(0.2f);
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    assets.Erase();
    testing::internal::CaptureStdout();
    Sound::UpdateFades(0.2f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Sound::GetFades().empty());
}

// Each update would take 0.1 off the gain. Once Stop frees the source, the one-shot plays on that
// same source id, and twelve more updates leave its gain at 1.0 and keep it playing.
TEST(SoundFade, AFadeLeavesASourceAloneOnceItsSoundNoLongerHoldsIt) {
    PlayingSound playing;
    ASSERT_TRUE(playing.started);
    Sound& tune = playing.sound;
    const ALuint source = playing.source;
    WriteLongWav("shot.wav", 5);
    ASSERT_TRUE(tune.FadeOut(0.5f, 0.0f));
    Sound::UpdateFades(0.2f);
    // Stopped mid-fade; a one-shot then takes the free source.
    tune.Stop();
    ASSERT_GT(Sound::PlayOnce("shot.wav", true, 128, 0, {}), 0);
    ASSERT_EQ(SourceState(source), AL_PLAYING);
    for (int i = 0; i < 12; ++i)
        Sound::UpdateFades(0.2f);
    EXPECT_TRUE(Sound::GetFades().empty());
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 1.0f);
    EXPECT_EQ(SourceState(source), AL_PLAYING);
}

// FadeIn on a sound whose file never loaded prints "No buffer loaded" and adds no fade.
TEST(SoundFade, FadeInWithoutABufferStartsNothing) {
    EngineHarness engine(kStartAudio);
    Sound missing("missing.wav", 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.FadeIn(0.5f, 128.0f, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No buffer loaded\n");
    EXPECT_TRUE(Sound::GetFades().empty());
}

// At 0.001 per second, frames lasting a few milliseconds raise the gain only slightly. The loop
// runs up to 50 frames and stops once the gain is no longer 0. Close then empties the fade list.
TEST(SoundFade, TheFrameLoopAdvancesFadesAndTheShutDownEmptiesTheList) {
    EngineHarness engine(kStartSDL | kStartScreen | kStartAudio);
    WriteLongWav("tune.wav");
    Game& game = Game::Engine();
    game.PushState(engine.Make("A"));
    game.Begin();
    engine.Steps(1);

    Sound tune("tune.wav", 0);
    ASSERT_TRUE(tune.FadeIn(0.001f, 128.0f, true));
    const ALuint source = tune.GetSource();
    // Steps of a few milliseconds each: the gain grows but is far from its end.
    for (int i = 0; i < 50 && SourceFloat(source, AL_GAIN) == 0.0f; ++i)
        engine.Steps(1);
    EXPECT_GT(SourceFloat(source, AL_GAIN), 0.0f);
    EXPECT_LT(SourceFloat(source, AL_GAIN), 1.0f);
    ASSERT_EQ(Sound::GetFades().size(), 1u);

    game.Close();
    EXPECT_TRUE(Sound::GetFades().empty());
}
