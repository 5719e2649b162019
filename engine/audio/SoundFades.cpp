// Gain fades: records in one list that the frame loop advances once per
// frame until they reach their target.
#include <algorithm>
#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/SoundModule.h"

namespace tarn::audio {

std::vector<FadeRecord>& FadeList() {
    static std::vector<FadeRecord> fades;
    return fades;
}

}  // namespace tarn::audio

namespace {
// A record may only touch its source while the source still plays its
// sound: once the sound was stopped or the pool handed the source to
// another sound, the fade is over.
bool SourceHolds(ALuint source, ALuint buffer) {
    if (source == 0)
        return false;
    ALint current = 0;
    alGetSourcei(source, AL_BUFFER, &current);
    return static_cast<ALuint>(current) == buffer;
}
}  // namespace

using tarn::audio::FadeList;

bool Sound::FadeOut(float rate, float target) {
    if (!tarn::audio::AudioAvailable() || !OwnsSource() || SourceState() != AL_PLAYING ||
        !(target < static_cast<float>(volume)))
        return false;
    FadeList().push_back({static_cast<float>(volume) / kMaxVolume, target / kMaxVolume, source, handle,
                          -std::fabs(rate), channel, false});
    return true;
}

bool Sound::FadeIn(float rate, float target, bool loop) {
    if (tarn::audio::AudioAvailable() && OwnsSource() && SourceState() == AL_PLAYING)
        return false;
    SetVolume(0);
    // Nothing to fade when nothing plays; a record on a source the sound
    // did not get would turn up somebody else's sound.
    if (!Play(loop))
        return false;
    FadeList().push_back({0.0f, target / kMaxVolume, source, handle, rate, channel, false});
    return true;
}

void Sound::UpdateFades(float dt) {
    std::vector<FadeRecord>& fades = FadeList();
    if (fades.empty())
        return;
    for (FadeRecord& fade : fades) {
        if (fade.done)
            continue;
        // An erased asset manager leaves the handle an empty slot.
        const SoundBuffer* record = RecordOf(fade.handle);
        if (!record || record->buffer == 0 || !SourceHolds(fade.source, record->buffer)) {
            fade.done = true;
            continue;
        }
        float next = fade.gain + fade.rate * dt;
        // The gain keeps what it reached; it is not pulled back to the target.
        if ((fade.rate > 0.0f && next >= fade.target) || (fade.rate <= 0.0f && next <= fade.target))
            fade.done = true;
        next = std::clamp(next, 0.0f, 1.0f);
        alSourcef(fade.source, AL_GAIN, next);
        fade.gain = next;
        // Only a fade down ends in silence: a fade in starts at zero and
        // stays there through a frame that took no time.
        if (fade.rate <= 0.0f && fade.gain <= 0.0f) {
            alSourceStop(fade.source);
            fade.done = true;
        }
    }
    CheckALError("update fades");
    std::erase_if(fades, [](const FadeRecord& fade) { return fade.done; });
}

void Sound::ClearFades() {
    FadeList().clear();
}

const std::vector<FadeRecord>& Sound::GetFades() {
    return FadeList();
}
