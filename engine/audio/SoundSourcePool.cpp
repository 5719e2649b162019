/*
 * Keeps one fixed set of OpenAL sources that every sound borrows: Acquire lends the first source
 * that is neither playing nor paused, tagged with the channel that took it, and DetachBuffer
 * unbinds a buffer from every source before the buffer is deleted. After Close the closed flag
 * turns Acquire and DetachBuffer into no-ops.
 */
#include "engine/audio/SoundSourcePool.h"

#include "engine/audio/SoundLoader.h"
#include "engine/log/Console.h"

// Built on the first call, which generates the sources, so that first call needs a current OpenAL
// context.
SoundSourcePool& SoundSourcePool::GetInstance() {
    static SoundSourcePool pool;
    return pool;
}

SoundSourcePool::SoundSourcePool() {
    alGenSources(kCount, sources.data());
    CheckALError("bef");
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckALError("pospool");
}

SoundSourcePool::~SoundSourcePool() {
    // Game::Close has normally closed the pool while the context existed.
    Close();
}

ALuint SoundSourcePool::Acquire(int channel) {
    if (closed)
        return 0;
    // Initial and stopped sources count as free, so a finished one-shot returns to the pool with
    // no release call.
    for (int i = 0; i < kCount; ++i) {
        ALint state = 0;
        alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED)
            continue;
        alSource3f(sources[i], AL_POSITION, 0.0f, 0.0f, 0.0f);
        ownerChannels[i] = channel;
        return sources[i];
    }
    ConsoleWriteText("No sound sources left \n");
    CheckALError("get source pool");
    return 0;
}

void SoundSourcePool::SetOwnerChannel(ALuint source, int channel) {
    if (source == 0)
        return;
    for (int i = 0; i < kCount; ++i)
        if (sources[i] == source)
            ownerChannels[i] = channel;
}

void SoundSourcePool::DetachBuffer(ALuint buffer) {
    if (closed || buffer == 0)
        return;
    for (ALuint source : sources) {
        ALint current = 0;
        alGetSourcei(source, AL_BUFFER, &current);
        if (static_cast<ALuint>(current) != buffer)
            continue;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    CheckALError("detach buffer");
}

void SoundSourcePool::Close() {
    if (closed)
        return;
    for (ALuint& source : sources) {
        alDeleteSources(1, &source);
        // Zeroed entries are skipped by callers that scan GetSources after closing.
        source = 0;
    }
    CheckALError("close");
    closed = true;
}
