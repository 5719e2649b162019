#pragma once
// Reading OpenAL's own view of a source back, and sound files long enough
// to stay playing for the whole of a test.
#include <AL/al.h>

#include <string>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/StartFlags.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

inline ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}
inline ALint SourceState(ALuint source) {
    return SourceInt(source, AL_SOURCE_STATE);
}
// The pool's source in the given slot.
inline ALuint PoolSource(int index) {
    return SoundSourcePool::GetInstance().GetSources()[static_cast<size_t>(index)];
}
inline float SourceFloat(ALuint source, ALenum what) {
    ALfloat value = -1.0f;
    alGetSourcef(source, what, &value);
    return value;
}
struct SourcePosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
inline SourcePosition SourcePositionOf(ALuint source) {
    ALfloat p[3] = {-1.0f, -1.0f, -1.0f};
    alGetSourcefv(source, AL_POSITION, p);
    return {p[0], p[1], p[2]};
}

// A minute of 8-bit mono at 8 kHz: small, and still playing when the test
// is over.
inline void WriteLongWav(const std::string& path, int seconds = 60) {
    WavOptions options;
    options.bits = 8;
    options.rate = 8000;
    options.frames = 8000 * seconds;
    WriteFile(path, MakeWav(options));
}

// The engine with audio on, and a long sound looping on the channel.
struct PlayingSound {
    explicit PlayingSound(int channel = 0) : engine(kStartAudio) {
        WriteLongWav("long.wav");
        sound = Sound("long.wav", channel);
        started = sound.Play(true);
        source = sound.GetSource();
    }
    EngineHarness engine;
    Sound sound;
    bool started = false;
    ALuint source = 0;
};

}  // namespace tarn::test
