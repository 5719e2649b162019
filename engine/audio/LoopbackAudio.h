#pragma once
// Sound on the game's clock. A real device, even OpenAL Soft's null one,
// mixes in real time: on a fixed frame clock a sound would end after its
// real length however many frames had run, so how many sources are busy
// at once would follow how fast the machine draws. A loopback device
// (ALC_SOFT_loopback) mixes only when asked; the engine asks once a frame
// for exactly that frame's milliseconds of sound, and drops what it mixed.
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>

class LoopbackAudio {
public:
    // A loopback device at the mixing format, or null when OpenAL Soft has
    // no loopback extension or refuses the format: the caller then opens
    // the real device, as a run without a fixed clock does.
    static std::unique_ptr<LoopbackAudio> Open();

    // The device; whoever closes the audio closes it (alcCloseDevice), as
    // it does a real one.
    ALCdevice* GetDevice() const { return device; }
    // What alcCreateContext needs on this device: the mixing format.
    static const ALCint* ContextAttributes();
    // Mixes the milliseconds' worth of samples. The fraction of a sample
    // left over is carried to the next call, so the sound keeps to the
    // clock over any number of frames.
    void Advance(int32_t milliseconds);

private:
    LoopbackAudio(ALCdevice* opened, LPALCRENDERSAMPLESSOFT renderer) : device(opened), render(renderer) {}

    ALCdevice* device = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Sample-milliseconds owed but not yet mixed: always below 1000, one
    // sample's worth.
    int64_t owed = 0;
};
