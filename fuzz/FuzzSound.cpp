// WAV and Ogg Vorbis decoding of any bytes, sniffed as a package entry's
// stream is: a decoded sound has a buffer of a format OpenAL plays.
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

#include <memory>

#include "engine/audio/SoundLoader.h"
#include "engine/core/ConfigManager.h"
#include "fuzz/FuzzHarness.h"

namespace {
// One device and context for the whole run: the decoders hand their
// samples to OpenAL. Under the fuzzer the device plays to nowhere.
bool OpenSoundOnce() {
    static const bool opened = [] {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        ALCcontext* context = alcCreateContext(device, nullptr);
        return context && alcMakeContextCurrent(context) == ALC_TRUE;
    }();
    return opened;
}

bool IsPlayableFormat(int format) {
    return format == AL_FORMAT_MONO8 || format == AL_FORMAT_MONO16 || format == AL_FORMAT_STEREO8 ||
           format == AL_FORMAT_STEREO16;
}
}  // namespace

int FuzzSound(const uint8_t* data, size_t size) {
    tarn::fuzz::Check(OpenSoundOnce(), "an OpenAL device opens");
    ConfigManager::GetInstance().SetSoundAvailable(true);
    // No bytes, no stream: SDL makes none over nothing, as an empty package
    // entry opens none.
    SDL_RWops* stream = size == 0 ? nullptr : SDL_RWFromConstMem(data, static_cast<int>(size));
    tarn::fuzz::Check(size == 0 || stream != nullptr, "a stream over the input");
    const std::unique_ptr<SoundBuffer> sound(PreloadSoundStream(stream, "fuzzed"));
    if (stream)
        SDL_RWclose(stream);
    if (!sound)
        return 0;
    tarn::fuzz::Check(IsPlayableFormat(sound->format), "a decoded sound has a format OpenAL plays");
    tarn::fuzz::Check(sound->buffer != 0, "a decoded sound has a buffer");
    alDeleteBuffers(1, &sound->buffer);
    alGetError();
    return 0;
}

TARN_FUZZ_HARNESS("sound", FuzzSound)
