#pragma once
// Playback of decoded sounds on the shared pool of OpenAL sources, the
// sixteen volume channels, one-shots and gain fades.
//
// A Sound is a plain value: a buffer handle from an asset manager, its own
// volume, pitch, position and channel, and the pooled source it last took.
// It owns that source only while the source still holds its buffer, so a
// source that another sound has since taken is left alone. Destroying or
// copying a Sound releases nothing of OpenAL.
#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "engine/core/ScriptTracked.h"

// One gain fade the frame loop advances. Rates are gain per time step unit.
struct FadeRecord {
    float gain = 0.0f;
    float target = 0.0f;
    ALuint source = 0;
    SoundHandle handle;
    float rate = 0.0f;
    int channel = 0;
    bool done = false;
};

class Sound : public ScriptTracked {
public:
    static constexpr int kChannelCount = 16;
    static constexpr int kMaxVolume = 128;

    Sound();
    // Opens the file through the global asset manager, on the channel.
    Sound(const std::string& name, int channel);
    // A sound on a buffer an asset manager already holds.
    Sound(SoundHandle handle, const std::string& name);

    // Finds or loads the buffer in the global asset manager; true when the
    // sound has a buffer afterwards.
    bool Open(const std::string& name);

    // Starts from the beginning, taking a free source unless the sound still
    // owns its own.
    bool Play(bool loop);
    // Puts the buffer, pitch, position and volume on the source.
    void PrePlay();
    // Stops and takes the buffer off, so the source is no longer the sound's.
    void Stop();
    void Pause();
    void Resume();
    void Toggle();
    bool IsPlaying();
    bool IsPaused();
    bool IsOpen() const;

    // 0..128; -1 (or less) applies the stored volume again.
    void SetVolume(int volume);
    void SetPitch(float value);
    void SetRepeat(bool loop);
    void SetOffset(float seconds);
    // Seconds played on the owned source, else 0.
    float GetPosition();
    // Seconds of the buffer, -1 without one.
    float GetDuration();
    // The volume channel; numbers outside 0..15 are logged and ignored.
    void SetClassType(int value);
    int GetClassType() const { return channel; }

    // Plays from gain 0 up to target / 128; the stored volume becomes 0.
    bool FadeIn(float rate, float target, bool loop);
    // Lowers the playing sound's gain to target / 128; the source stops
    // when the gain reaches 0.
    bool FadeOut(float rate, float target);
    // Stops and forgets the buffer; the asset manager keeps it.
    void Kill();

    const std::string& GetFileName() const { return name; }
    int GetVolume() const { return volume; }
    float GetPitch() const { return pitch; }
    ALuint GetSource() const { return source; }
    const SoundHandle& GetHandle() const { return handle; }

    // volume / 128 becomes the gain cap of the channel, at once for every
    // source the channel owns; channel -1 sets all sixteen.
    static bool SetChannelVolume(uint8_t volume, int channel);
    static float GetChannelGain(int channel);

    // Plays the file once on a free source; the buffer comes from the global
    // asset manager or the current state's. Answers the buffer name or -1.
    static int PlayOnce(const std::string& name, bool global, int volume, int channel, GenericPoint3<float> position);
    // The same with a pitch, always from the current state's asset manager.
    static int PlayOncePitched(const std::string& name, float pitch, int volume, int channel,
                               GenericPoint3<float> position);

    // Advances every fade by the frame's time step and drops finished ones.
    static void UpdateFades(float dt);
    static void ClearFades();
    static const std::vector<FadeRecord>& GetFades();

private:
    bool HasBuffer() const;
    ALuint BufferName() const;
    // Asks OpenAL whether the source still holds this sound's buffer.
    bool OwnsSource();
    ALint SourceState();

    int channel = 0;
    int volume = kMaxVolume;
    float pitch = 1.0f;
    GenericPoint3<float> position;
    std::string name;
    ALuint source = 0;
    SoundHandle handle;
};

