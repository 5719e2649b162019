// Sound on a fixed frame clock: a source is busy for its sound's length in
// game time, however fast or slow the frames run.
#include <gtest/gtest.h>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/StartFlags.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestClock.h"

using namespace tarn::test;

TEST(SoundClock, ASourceIsBusyForItsSoundsLengthInFramesNotInRealTime) {
    EngineHarness engine(kStartAudio);
    constexpr int kMilliseconds = 100;
    // At the fixtures' 22050 Hz, half the mixing rate, the mixer steps
    // through the sound without rounding: it ends on the sample that
    // reaches its length.
    WavOptions options;
    options.frames = options.rate * kMilliseconds / 1000;
    WriteFile("short.wav", MakeWav(options));
    Sound sound("short.wav", 0);
    ASSERT_TRUE(sound.Play(false));
    const ALuint source = sound.GetSource();

    // Four times its length in real time, and no frame: nothing has played.
    SDL_Delay(4 * kMilliseconds);
    EXPECT_TRUE(sound.IsPlaying());
    // A frame short of its length (a 5 ms frame is 220.5 samples: the
    // halves are carried, not lost): still playing, its source still taken.
    constexpr int kFrames = kMilliseconds / kTestFrameMilliseconds;
    engine.Steps(kFrames - 1);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(SoundSourcePool::GetInstance().Acquire(0), PoolSource(1));

    // The frames cover its length: it has ended and its source is free.
    engine.Steps(1);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(SourceState(source), AL_STOPPED);
    EXPECT_EQ(SoundSourcePool::GetInstance().Acquire(0), source);
}
