#pragma once
#include <AL/al.h>

#include <array>

// The 32 OpenAL sources every sound shares. A source is free whenever it is
// neither playing nor paused; the pool remembers which volume channel took
// each one last, so a channel's volume reaches what plays on it.
class SoundSourcePool {
public:
    static constexpr int kCount = 32;

    static SoundSourcePool& GetInstance();

    // A free source, its position reset, or 0 when all are busy.
    ALuint Acquire(int channel);
    void Close();
    // A sound that changes its channel takes its source along.
    void SetOwnerChannel(ALuint source, int channel);
    // Stops every source that holds the buffer and takes it off: OpenAL
    // refuses to delete a buffer a source still holds, even a stopped one.
    void DetachBuffer(ALuint buffer);

    bool IsClosed() const { return closed; }
    const std::array<ALuint, kCount>& GetSources() const { return sources; }
    const std::array<int, kCount>& GetOwnerChannels() const { return ownerChannels; }

    SoundSourcePool(const SoundSourcePool&) = delete;
    SoundSourcePool& operator=(const SoundSourcePool&) = delete;

private:
    SoundSourcePool();
    ~SoundSourcePool();

    std::array<ALuint, kCount> sources{};
    std::array<int, kCount> ownerChannels{};
    bool closed = false;
};
