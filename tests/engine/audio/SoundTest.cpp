// Sound values on the pooled sources: what each operation leaves on the
// OpenAL source, read back from OpenAL itself.
#include <gtest/gtest.h>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/StartFlags.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// Finds the pool slot that holds the source and returns the channel recorded for that slot, or -1
// when the source is not one of the pool's.
int PoolOwner(ALuint source) {
    const SoundSourcePool& pool = SoundSourcePool::GetInstance();
    for (int i = 0; i < SoundSourcePool::kCount; ++i)
        if (pool.GetSources()[static_cast<size_t>(i)] == source)
            return pool.GetOwnerChannels()[static_cast<size_t>(i)];
    return -1;
}
// Looks the sound's handle up in the loader's records, giving 0 when the handle has no record.
ALuint BufferOf(const Sound& sound) {
    const SoundBuffer* record = RecordOf(sound.GetHandle());
    return record ? record->buffer : 0;
}
}  // namespace

TEST(Sound, PlayPutsTheSoundOnTheLowestFreeSource) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav");
    Sound sound("long.wav", 3);
    ASSERT_TRUE(sound.IsOpen());
    EXPECT_EQ(sound.GetFileName(), "long.wav");
    EXPECT_EQ(sound.GetClassType(), 3);
    EXPECT_FALSE(sound.IsPlaying());

    // A looping play with nothing else on the pool lands on slot 0 and tags that slot with the
    // sound's channel 3. It plays at full gain and normal pitch.
    ASSERT_TRUE(sound.Play(true));
    const ALuint source = sound.GetSource();
    EXPECT_EQ(source, PoolSource(0));
    EXPECT_EQ(PoolOwner(source), 3);
    EXPECT_EQ(static_cast<ALuint>(SourceInt(source, AL_BUFFER)), BufferOf(sound));
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_TRUE);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 1.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_GAIN), 1.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.0f);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_FALSE(sound.IsPaused());

    // Played again, it keeps the source it still owns.
    ASSERT_TRUE(sound.Play(false));
    EXPECT_EQ(sound.GetSource(), source);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_FALSE);

    // A copy shares handle and source.
    Sound copy = sound;
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_EQ(copy.GetSource(), source);
}

TEST(Sound, AOneShotThatTakesTheSourceEndsTheOwnership) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("music.wav");
    // Five seconds are enough for the one-shot to still be playing when its state is read.
    WriteLongWav("shot.wav", 5);
    Sound first("music.wav", 0);
    Sound second("music.wav", 0);
    ASSERT_TRUE(first.IsOpen());
    EXPECT_EQ(BufferOf(first), BufferOf(second));  // one buffer per file

    ASSERT_TRUE(first.Play(false));
    const ALuint taken = first.GetSource();
    // As if it had played to its end: the source is free but keeps the buffer.
    alSourceStop(taken);
    EXPECT_EQ(static_cast<ALuint>(SourceInt(taken, AL_BUFFER)), BufferOf(first));

    // A positive return is the buffer name the one-shot plays, as the next check compares it with
    // the source's AL_BUFFER; 128 is the full volume.
    const int shot = Sound::PlayOnce("shot.wav", true, 128, 0, {});
    ASSERT_GT(shot, 0);
    EXPECT_EQ(SourceInt(taken, AL_BUFFER), shot);  // the lowest free source
    EXPECT_EQ(SourceState(taken), AL_PLAYING);
    // The stopped source went to the one-shot, so first no longer owns it and reads as not
    // playing.
    EXPECT_FALSE(first.IsPlaying());

    // Stop, pause and volume no longer reach the one-shot.
    first.Stop();
    first.SetVolume(10);
    first.Pause();
    EXPECT_EQ(SourceState(taken), AL_PLAYING);
    EXPECT_EQ(SourceInt(taken, AL_BUFFER), shot);
    EXPECT_FLOAT_EQ(SourceFloat(taken, AL_GAIN), 1.0f);

    // The one-shot still holds slot 0, so this play acquires afresh and gets slot 1. The volume 10
    // stored by SetVolume becomes gain 10/128, about 0.078.
    ASSERT_TRUE(first.Play(false));
    EXPECT_NE(first.GetSource(), taken);
    EXPECT_EQ(first.GetSource(), PoolSource(1));
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FLOAT_EQ(SourceFloat(first.GetSource(), AL_GAIN), 10.0f / 128.0f);
}

TEST(Sound, SetVolumeClampsAndMinusOneAppliesTheStoredVolume) {
    PlayingSound playing(2);
    ASSERT_TRUE(playing.started);
    Sound& sound = playing.sound;
    const ALuint source = playing.source;
    // Each case gives the volume passed, what GetVolume reports afterwards, and the AL_GAIN that
    // results, which is the stored volume divided by 128.
    struct Case {
        int given;
        int stored;
        float gain;
    };
    // The cases run in order and each builds on the one before. 200 clamps to 128. After 64, a
    // negative value such as -5 or -1 keeps 64 and writes its gain 0.5 back over the disturbed
    // 0.9.
    const Case cases[] = {
        {200, 128, 1.0f}, {64, 64, 0.5f}, {-5, 64, 0.5f}, {-1, 64, 0.5f}, {0, 0, 0.0f}, {128, 128, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        alSourcef(source, AL_GAIN, 0.9f);  // disturbed behind the sound's back
        sound.SetVolume(c.given);
        EXPECT_EQ(sound.GetVolume(), c.stored);
        EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), c.gain);
        // AL_MAX_GAIN follows the channel's gain, not the sound's volume.
        EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_GAIN), Sound::GetChannelGain(2));
    }

    // Without a source of its own the volume is only stored.
    Sound idle("long.wav", 0);
    idle.SetVolume(40);
    idle.SetVolume(-1);
    EXPECT_EQ(idle.GetVolume(), 40);
    idle.SetVolume(300);
    EXPECT_EQ(idle.GetVolume(), 128);
}

TEST(Sound, StopGivesTheSourceUpSoThatResumeDoesNothingAndPlayAcquiresAgain) {
    PlayingSound playing(4);
    ASSERT_TRUE(playing.started);
    Sound& sound = playing.sound;
    const ALuint source = playing.source;

    // Stop takes the buffer off the source as well as stopping it, and gives up the ownership, so
    // Resume and Toggle below have no source to act on.
    sound.Stop();
    EXPECT_EQ(SourceState(source), AL_STOPPED);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
    EXPECT_FALSE(sound.IsPlaying());
    sound.Resume();
    sound.Toggle();
    EXPECT_EQ(SourceState(source), AL_STOPPED);

    // The channel change no longer reaches the pool; the next play takes a
    // source anew and brings the channel with it.
    sound.SetClassType(9);
    // The released slot still carries its old owner 4 until something acquires it again.
    EXPECT_EQ(PoolOwner(source), 4);
    ASSERT_TRUE(sound.Play(false));
    EXPECT_EQ(PoolOwner(sound.GetSource()), 9);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST(Sound, PauseResumeAndToggle) {
    PlayingSound playing;
    ASSERT_TRUE(playing.started);
    Sound& sound = playing.sound;
    const ALuint source = playing.source;
    // Toggle flips the owned source between paused and playing, and Resume restarts a paused one.
    sound.Pause();
    EXPECT_EQ(SourceState(source), AL_PAUSED);
    EXPECT_TRUE(sound.IsPaused());
    EXPECT_FALSE(sound.IsPlaying());
    sound.Toggle();
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    sound.Toggle();
    EXPECT_EQ(SourceState(source), AL_PAUSED);
    sound.Resume();
    EXPECT_EQ(SourceState(source), AL_PLAYING);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST(Sound, KillForgetsTheBufferAndLeavesTheOtherSoundOfTheFilePlayable) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav");
    Sound killed("long.wav", 0);
    Sound other("long.wav", 0);
    const ALuint buffer = BufferOf(killed);
    ASSERT_TRUE(killed.Play(true));
    const ALuint source = killed.GetSource();

    // Kill stops and empties the source and drops this sound's handle. The shared buffer stays
    // alive, so the other sound of the file can still play it.
    killed.Kill();
    EXPECT_FALSE(killed.IsOpen());
    EXPECT_EQ(SourceState(source), AL_STOPPED);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(killed.Play(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No buffer loaded\n");
    // -1 is the duration of a sound with no buffer.
    EXPECT_FLOAT_EQ(killed.GetDuration(), -1.0f);

    EXPECT_EQ(alIsBuffer(buffer), AL_TRUE);
    ASSERT_TRUE(other.Play(false));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(static_cast<ALuint>(SourceInt(other.GetSource(), AL_BUFFER)), buffer);
}

TEST(Sound, PitchRepeatAndOffsetReachTheOwnedSourceOnly) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav");
    Sound sound("long.wav", 0);
    // A pitch set before any play is kept and applied when Play takes a source.
    sound.SetPitch(1.5f);  // stored for the play
    EXPECT_FLOAT_EQ(sound.GetPitch(), 1.5f);
    EXPECT_FLOAT_EQ(sound.GetPosition(), 0.0f);
    ASSERT_TRUE(sound.Play(true));
    const ALuint source = sound.GetSource();
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.5f);
    sound.SetPitch(0.5f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 0.5f);
    sound.SetRepeat(false);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_FALSE);
    sound.SetOffset(20.0f);
    // The sound plays on the frame clock: no frame, no time.
    EXPECT_FLOAT_EQ(sound.GetPosition(), 20.0f);
    engine.Steps(20);  // a tenth of a second, at half the pitch
    EXPECT_NEAR(sound.GetPosition(), 20.05f, 0.001f);

    // After Stop the sound owns no source. The offset and repeat changes reach nothing, the
    // position reads 0, and looping stays off on the old source.
    sound.Stop();
    sound.SetOffset(10.0f);
    sound.SetRepeat(true);
    EXPECT_FLOAT_EQ(sound.GetPosition(), 0.0f);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_FALSE);
}

TEST(Sound, DurationCountsWholeSampleFrames) {
    EngineHarness engine(kStartAudio);
    // Duration is frames divided by rate, whatever the channel count or sample width: 4000/8000 =
    // 0.5 and 22050/11025 = 2.0.
    struct Case {
        int channels;
        int bits;
        int rate;
        int frames;
        float seconds;
    };
    const Case cases[] = {
        {1, 8, 8000, 4000, 0.5f},
        {1, 16, 22050, 22050, 1.0f},
        {2, 8, 11025, 22050, 2.0f},
        {2, 16, 44100, 11025, 0.25f},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        WavOptions options;
        options.channels = c.channels;
        options.bits = c.bits;
        options.rate = c.rate;
        options.frames = c.frames;
        // Each case gets a file name of its own, since sounds of the same file share one buffer.
        const std::string name = "d" + std::to_string(index++) + ".wav";
        WriteFile(name, MakeWav(options));
        Sound sound(name, 0);
        EXPECT_FLOAT_EQ(sound.GetDuration(), c.seconds);
    }
    // The OGG is decoded into a buffer as well, and its duration is checked only to within 0.05 s.
    WriteFile("tone.ogg", MakeOgg(2, 22050, 1.0f));
    Sound ogg("tone.ogg", 0);
    EXPECT_NEAR(ogg.GetDuration(), 1.0f, 0.05f);
}

TEST(Sound, DurationOfABufferOpenAlNoLongerKnowsIsMinusOne) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav", 1);
    Sound sound("long.wav", 0);
    ALuint buffer = BufferOf(sound);
    // With the buffer deleted behind the sound, the size query fails. GetDuration then returns -1
    // and logs the OpenAL error.
    alDeleteBuffers(1, &buffer);  // its queries now answer nothing
    testing::internal::CaptureStdout();
    EXPECT_FLOAT_EQ(sound.GetDuration(), -1.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[AL ERROR] Invalid name [get buffer size]"), std::string::npos) << out;
}

TEST(Sound, ClassTypeMovesTheOwnedSourceAndRefusesNumbersOutsideTheChannels) {
    PlayingSound playing(1);
    ASSERT_TRUE(playing.started);
    Sound& sound = playing.sound;
    // Changing the channel while the sound owns a source also retags that source's pool slot.
    sound.SetClassType(15);
    EXPECT_EQ(sound.GetClassType(), 15);
    EXPECT_EQ(PoolOwner(sound.GetSource()), 15);

    // 16 is refused, so the valid channels run from 0 to 15. Each refusal keeps 15, both on the
    // sound and in the pool, and logs the rejected number.
    for (int bad : {16, -1, 1000}) {
        testing::internal::CaptureStdout();
        sound.SetClassType(bad);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(sound.GetClassType(), 15);
        EXPECT_EQ(PoolOwner(sound.GetSource()), 15);
        EXPECT_NE(out.find("[Sound::SetClassType] Channel " + std::to_string(bad) + " is out of range"),
                  std::string::npos)
            << out;
    }
    testing::internal::CaptureStdout();
    // A constructor given an out-of-range channel falls back to channel 0 and logs the number.
    Sound outside("long.wav", 99);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outside.GetClassType(), 0);
    EXPECT_NE(out.find("[Sound::Sound] Channel 99 is out of range"), std::string::npos) << out;
}

TEST(Sound, AssetManagersMakeSoundsOnTheirOwnBuffers) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("long.wav", 1);
    AssetMannager assets;
    // MakeSound wraps the handle that makeSound returns for the same file, and the manager's
    // buffer is separate from the global one.
    Sound made = assets.MakeSound("long.wav");
    ASSERT_TRUE(made.IsOpen());
    EXPECT_EQ(made.GetFileName(), "long.wav");
    EXPECT_EQ(made.GetHandle(), assets.makeSound("long.wav"));
    Sound global("long.wav", 0);  // the global manager's own buffer
    EXPECT_NE(BufferOf(global), BufferOf(made));

    // A failed load gives a closed sound with an empty file name.
    Sound missing = assets.MakeSound("missing.wav");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetFileName(), "");

    // Erasing while the sound plays stops it first: OpenAL deletes no
    // buffer a source holds. The sound plays nothing afterwards.
    ASSERT_TRUE(made.Play(false));
    const ALuint source = made.GetSource();
    const ALuint buffer = BufferOf(made);
    testing::internal::CaptureStdout();
    // Erase prints nothing, deletes the buffer and stops the source that held it, emptying that
    // source.
    assets.Erase();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(alIsBuffer(buffer), AL_FALSE);
    EXPECT_EQ(SourceState(source), AL_STOPPED);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
    EXPECT_FALSE(made.IsOpen());
    EXPECT_FALSE(made.IsPlaying());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(made.Play(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No buffer loaded\n");
}

TEST(Sound, OpenReadsPackageAddressesAndPlainPaths) {
    EngineHarness engine(kStartAudio);
    WriteLongWav("plain.wav", 1);
    // A default-constructed sound stays closed until Open succeeds.
    Sound sound;
    EXPECT_FALSE(sound.IsOpen());
    EXPECT_TRUE(sound.Open("plain.wav"));
    // A failed Open keeps the requested name but leaves the sound closed, although it was open a
    // moment before.
    EXPECT_FALSE(sound.Open("sound:missing.wav"));
    EXPECT_EQ(sound.GetFileName(), "sound:missing.wav");
    EXPECT_FALSE(sound.IsOpen());
}
