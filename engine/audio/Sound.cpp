/*
 * Plays a Sound on pooled OpenAL sources. A sound finds its buffer through the global asset
 * manager and takes a source from the pool on Play. Every later call first asks OpenAL whether
 * that source still holds the sound's buffer before touching it. Shared state is a flag mirroring
 * whether the configuration reports sound (refreshed by each constructor, checked by Play and
 * SetVolume) and the sixteen channel gains, which SetVolume applies as each source's gain cap.
 * Play runs PrePlay to put buffer, pitch, position and volume on the source before starting it.
 */
#include "engine/audio/Sound.h"

#include <algorithm>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundModule.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/ConfigManager.h"
#include "engine/log/Console.h"

namespace tarn::audio {

// A function-local static, so the flag exists with false before any Sound is built; the default
// constructor then refreshes it from the configuration.
bool& AudioAvailable() {
    static bool available = false;
    return available;
}

bool RefreshAudioAvailable() {
    AudioAvailable() = ConfigManager::GetInstance().IsSoundAvailable();
    return AudioAvailable();
}

// Built once on first call with every channel at full gain 1.0; SetVolume reads it by channel
// index as the source's AL_MAX_GAIN cap.
std::array<float, Sound::kChannelCount>& ChannelGains() {
    static std::array<float, Sound::kChannelCount> gains = [] {
        std::array<float, Sound::kChannelCount> full{};
        full.fill(1.0f);
        return full;
    }();
    return gains;
}

// Valid channels are 0..15; anything else is logged under the caller's tag and answers false, so
// callers keep the channel they had.
bool IsChannel(int channel, const char* tag) {
    if (channel >= 0 && channel < Sound::kChannelCount)
        return true;
    PrintTaggedF(tag, "Channel %d is out of range", channel);
    return false;
}

}  // namespace tarn::audio

using tarn::audio::AudioAvailable;

Sound::Sound() {
    tarn::audio::RefreshAudioAvailable();
}

// Delegating to the default constructor refreshes the availability flag before Open; an
// out-of-range channel leaves the default channel 0.
Sound::Sound(const std::string& fileName, int channelNumber) : Sound() {
    Open(fileName);
    if (tarn::audio::IsChannel(channelNumber, "Sound::Sound"))
        channel = channelNumber;
}

Sound::Sound(SoundHandle loaded, const std::string& fileName) : Sound() {
    handle = std::move(loaded);
    name = fileName;
}

// The name is stored even when loading failed, so GetFileName still reports what was asked for.
bool Sound::Open(const std::string& fileName) {
    handle = AssetMannager::GetGlobal().makeSound(fileName);
    name = fileName;
    return HasBuffer();
}

// An empty handle and a record whose buffer name is 0 both count as no buffer.
bool Sound::HasBuffer() const {
    const SoundBuffer* record = RecordOf(handle);
    return record && record->buffer != 0;
}

ALuint Sound::BufferName() const {
    const SoundBuffer* record = RecordOf(handle);
    return record ? record->buffer : 0;
}

// A source number alone proves nothing, since the pool may have handed it to another sound:
// ownership means the source's current AL_BUFFER equals this sound's buffer name. After Stop
// detaches the buffer this answers false.
bool Sound::OwnsSource() {
    if (source == 0 || !HasBuffer())
        return false;
    ALint current = 0;
    alGetSourcei(source, AL_BUFFER, &current);
    CheckALError("on check");
    return static_cast<ALuint>(current) == BufferName();
}

ALint Sound::SourceState() {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool Sound::Play(bool loop) {
    if (!AudioAvailable())
        return false;
    if (!HasBuffer()) {
        ConsoleWriteText("No buffer loaded\n");
        return false;
    }
    // A source never acquired or since taken over is replaced by a fresh one from the pool for
    // this sound's channel; 0 means the pool had none.
    if (source == 0 || !OwnsSource()) {
        source = SoundSourcePool::GetInstance().Acquire(channel);
        if (source == 0) {
            ConsoleWriteText("Cant find any source\n");
            return false;
        }
    }
    CheckALError("on before?");
    // PrePlay must come before SetRepeat and alSourcePlay: until it attaches the buffer,
    // OwnsSource is false and those setters would do nothing.
    PrePlay();
    SetRepeat(loop);
    alSourcePlay(source);
    CheckALError("on play");
    return true;
}

void Sound::PrePlay() {
    if (!HasBuffer())
        return;
    CheckALError("aaaa");
    ALint current = 0;
    alGetSourcei(source, AL_BUFFER, &current);
    CheckALError("on get AL_BUFFER");
    // A source already holding this buffer is left as it is; otherwise the buffer is attached, and
    // from then on OwnsSource answers true for the pitch, position and volume below.
    if (static_cast<ALuint>(current) != BufferName()) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferName()));
        CheckALError("on set albuffer");
    }
    SetPitch(pitch);
    if (OwnsSource()) {
        CheckALError(Format("on before %f, %f, %f", position.x, position.y, position.z));
        alSource3f(source, AL_POSITION, position.x, position.y, position.z);
        CheckALError(Format("on position %f, %f, %f", position.x, position.y, position.z));
    }
    // -1 reapplies the stored volume together with the channel's gain cap.
    SetVolume(-1);
}

void Sound::Stop() {
    if (!OwnsSource())
        return;
    alSourceStop(source);
    // Detaching the buffer is what gives the source up: OwnsSource turns false for this sound, and
    // fades on this source end at their next update.
    alSourcei(source, AL_BUFFER, 0);
    CheckALError("on stop");
}

void Sound::Pause() {
    if (!OwnsSource() || SourceState() != AL_PLAYING)
        return;
    alSourcePause(source);
    CheckALError("on pause");
}

void Sound::Resume() {
    if (!OwnsSource() || SourceState() == AL_PLAYING)
        return;
    alSourcePlay(source);
    CheckALError("resume");
}

void Sound::Toggle() {
    if (IsPlaying())
        Pause();
    else
        Resume();
}

bool Sound::IsPlaying() {
    return OwnsSource() && SourceState() == AL_PLAYING;
}

bool Sound::IsPaused() {
    return OwnsSource() && SourceState() == AL_PAUSED;
}

bool Sound::IsOpen() const {
    return HasBuffer();
}

// Clamped to -1..128, so 200 becomes 128 and -5 becomes -1. With an owned source the gain is
// volume / 128 (64 gives 0.5), capped by the channel's gain. Without audio or a source, only a
// value other than -1 is stored, for the next PrePlay.
void Sound::SetVolume(int value) {
    value = std::min(std::max(value, -1), kMaxVolume);
    if (AudioAvailable() && OwnsSource()) {
        if (value != -1)
            volume = value;
        else
            value = volume;
        alSourcef(source, AL_MAX_GAIN, tarn::audio::ChannelGains()[static_cast<size_t>(channel)]);
        alSourcef(source, AL_GAIN, static_cast<float>(value) / kMaxVolume);
        CheckALError("on volume");
    } else if (value != -1) {
        volume = value;
    }
}

void Sound::SetPitch(float value) {
    // Stored even without a source, so the next PrePlay applies it.
    pitch = value;
    if (!OwnsSource())
        return;
    alSourcef(source, AL_PITCH, pitch);
    CheckALError("on pitch");
}

void Sound::SetRepeat(bool loop) {
    if (!OwnsSource())
        return;
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    CheckALError("on loop");
}

void Sound::SetOffset(float seconds) {
    if (!OwnsSource())
        return;
    alSourcef(source, AL_SEC_OFFSET, seconds);
    CheckALError("on offset");
}

float Sound::GetPosition() {
    if (!OwnsSource())
        return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    CheckALError("on get offset");
    return seconds;
}

float Sound::GetDuration() {
    if (!HasBuffer())
        return -1.0f;
    const ALuint buffer = BufferName();
    ALint size = 0;
    ALint channels = 0;
    ALint bits = 0;
    ALint frequency = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    CheckALError("get buffer size");
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    CheckALError("get buffer channels");
    alGetBufferi(buffer, AL_BITS, &bits);
    CheckALError("get buffer bits");
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    CheckALError("get buffer freq");
    // A buffer OpenAL refused (or no longer knows) answers zeros: no length
    // can be had from it.
    if (channels <= 0 || bits <= 0 || frequency <= 0)
        return -1.0f;
    // Whole sample frames first, then seconds.
    const int64_t frames = (static_cast<int64_t>(size) * 8) / (channels * bits);
    // Example: a 16-bit stereo buffer of 176400 bytes at 44100 Hz gives 176400 * 8 / (2 * 16) =
    // 44100 frames, so 1.0 second.
    return static_cast<float>(frames) / static_cast<float>(frequency);
}

void Sound::SetClassType(int value) {
    if (!tarn::audio::IsChannel(value, "Sound::SetClassType"))
        return;
    // When a source is owned, the pool learns the new channel so later channel volume changes
    // reach this source.
    channel = value;
    if (OwnsSource())
        SoundSourcePool::GetInstance().SetOwnerChannel(source, channel);
}

void Sound::Kill() {
    // Stop must run while the handle still names the buffer, because OwnsSource compares against
    // it; resetting afterwards only drops this sound's handle.
    Stop();
    handle.reset();
}
