/*
 * Checks the source pool through its public calls. Acquire hands out the lowest free source and
 * records the requesting channel. Once every source is busy it returns 0 and prints a notice. It
 * reuses a stopped source but never a paused one, and puts the reused source back at the origin.
 * After Close it gives nothing out. A long WAV keeps every taken source playing, so none of them
 * counts as free while the pool is filled.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/StartFlags.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFiles.h"

namespace {
ALint PooledSourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}
}  // namespace

TEST(SoundSourcePool, HandsOutFreeSourcesLowestFirstAndNeverPausedOnes) {
    tarn::test::EngineHarness engine(kStartAudio);
    tarn::test::WavOptions longSound;
    longSound.frames = 22050 * 5;
    tarn::test::WriteFile("long.wav", tarn::test::MakeWav(longSound));
    std::unique_ptr<SoundBuffer> buffer(PreloadSoundFile("long.wav"));
    ASSERT_TRUE(buffer);

    SoundSourcePool& pool = SoundSourcePool::GetInstance();
    std::vector<ALuint> taken;
    for (int i = 0; i < SoundSourcePool::kCount; ++i) {
        // The channel cycles through 0 to 15, so slot 17 is taken for channel 17 % 16 = 1, as
        // checked below.
        const ALuint source = pool.Acquire(i % 16);
        ASSERT_NE(source, 0u);
        EXPECT_EQ(source, pool.GetSources()[static_cast<size_t>(i)]);  // lowest free first
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->buffer));
        alSourcePlay(source);
        ASSERT_EQ(PooledSourceState(source), AL_PLAYING);
        taken.push_back(source);
    }
    EXPECT_EQ(std::set<ALuint>(taken.begin(), taken.end()).size(), 32u);
    EXPECT_EQ(pool.GetOwnerChannels()[17], 1);

    testing::internal::CaptureStdout();
    EXPECT_EQ(pool.Acquire(0), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No sound sources left \n");

    alSourcePause(taken[3]);
    alSourceStop(taken[20]);
    alSource3f(taken[20], AL_POSITION, 5.0f, 5.0f, 5.0f);
    // taken[3] sits in a lower slot but is paused, so the stopped taken[20] is the lowest free
    // one.
    EXPECT_EQ(pool.Acquire(7), taken[20]);  // the paused one is skipped
    ALfloat position[3] = {1, 1, 1};
    alGetSourcefv(taken[20], AL_POSITION, position);
    EXPECT_EQ(position[0], 0.0f);
    EXPECT_EQ(pool.GetOwnerChannels()[20], 7);

    pool.Close();
    pool.Close();  // harmless
    EXPECT_EQ(pool.Acquire(0), 0u);
    alDeleteBuffers(1, &buffer->buffer);
}
