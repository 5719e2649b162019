// Volume channels and fire-and-forget playback: one-shots take a free
// source, set it up completely and let it go back to the pool when it stops.
#include <algorithm>
#include <cmath>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundModule.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/log/Console.h"

namespace {
// The error check after each step of a one-shot, per caller.
struct OneShotTags {
    const char* before;
    const char* buffer;
    const char* position;
    const char* gain;
    const char* maxGain;
    const char* pitch;
    const char* looping;
    const char* play;
};
constexpr OneShotTags kPlayOnceTags{"before2", "buffer2", "pos2", "gain2", "maxgain2", "pitch2", "looping2", "play2"};
constexpr OneShotTags kPitchedTags{"before", "buffer", "pos", "gain", "max gain", "pitch", "looping", "play"};

// The current state's asset manager; the global one while no state runs.
AssetMannager& StateAssets() {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager : AssetMannager::GetGlobal();
}

// Sets a free source up for the loaded buffer and starts it. A null pitch
// leaves the pitch at 1.
int PlayOnSource(const SoundHandle& handle, const std::string& name, const float* pitch, int volume, int channel,
                 GenericPoint3<float> position, const OneShotTags& tags) {
    const SoundBuffer* record = RecordOf(handle);
    if (!record || record->buffer == 0) {
        ConsoleWriteText("Cannot play ");
        ConsoleWriteText(name.c_str());
        ConsoleWriteText(" because no source\n");
        return -1;
    }
    const ALuint source = SoundSourcePool::GetInstance().Acquire(channel);
    if (source == 0) {
        ConsoleWriteText("No source\n");
        return -1;
    }
    volume = std::clamp(volume, 0, Sound::kMaxVolume);
    CheckALError(tags.before);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(record->buffer));
    CheckALError(tags.buffer);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    CheckALError(tags.position);
    alSourcef(source, AL_GAIN, static_cast<float>(volume) / Sound::kMaxVolume);
    CheckALError(tags.gain);
    alSourcef(source, AL_MAX_GAIN, tarn::audio::ChannelGains()[static_cast<size_t>(channel)]);
    CheckALError(tags.maxGain);
    alSourcef(source, AL_PITCH, 1.0f);
    CheckALError(tags.pitch);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    CheckALError(tags.looping);
    if (pitch) {
        alSourcef(source, AL_PITCH, *pitch);
        CheckALError(tags.pitch);
    }
    alSourcePlay(source);
    CheckALError(tags.play);
    return static_cast<int>(record->buffer);
}
}  // namespace

bool Sound::SetChannelVolume(uint8_t volume, int channel) {
    if (channel == -1) {
        for (int each = 0; each < kChannelCount; ++each)
            SetChannelVolume(volume, each);
        return true;
    }
    if (!tarn::audio::IsChannel(channel, "Sound::SetChannelVolume"))
        return false;
    const float gain = static_cast<float>(volume) * 0.0078125f;
    // Without audio there is no pool to reach; the gain waits for later plays.
    if (tarn::audio::RefreshAudioAvailable()) {
        SoundSourcePool& pool = SoundSourcePool::GetInstance();
        for (int i = 0; i < SoundSourcePool::kCount; ++i) {
            const ALuint source = pool.GetSources()[static_cast<size_t>(i)];
            if (source != 0 && pool.GetOwnerChannels()[static_cast<size_t>(i)] == channel)
                alSourcef(source, AL_MAX_GAIN, gain);
        }
        CheckALError("channel volume");
    }
    tarn::audio::ChannelGains()[static_cast<size_t>(channel)] = gain;
    return true;
}

float Sound::GetChannelGain(int channel) {
    if (channel < 0 || channel >= kChannelCount)
        return 0.0f;
    return tarn::audio::ChannelGains()[static_cast<size_t>(channel)];
}

int Sound::PlayOnce(const std::string& name, bool global, int volume, int channel, GenericPoint3<float> position) {
    // No OpenAL call at all while audio is off: there may be no context.
    if (!tarn::audio::RefreshAudioAvailable())
        return -1;
    CheckALError("PlayOnce before");
    if (!tarn::audio::IsChannel(channel, "Sound::PlayOnce"))
        return -1;
    const SoundHandle handle = global ? AssetMannager::GetGlobal().makeSound(name) : StateAssets().makeSound(name);
    CheckALError("post");
    return PlayOnSource(handle, name, nullptr, volume, channel, position, kPlayOnceTags);
}

int Sound::PlayOncePitched(const std::string& name, float pitch, int volume, int channel,
                           GenericPoint3<float> position) {
    if (!tarn::audio::RefreshAudioAvailable())
        return -1;
    if (!tarn::audio::IsChannel(channel, "Sound::PlayOncePitched"))
        return -1;
    const SoundHandle handle = StateAssets().makeSound(name);
    return PlayOnSource(handle, name, &pitch, volume, channel, position, kPitchedTags);
}
