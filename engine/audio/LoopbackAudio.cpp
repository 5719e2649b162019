#include "engine/audio/LoopbackAudio.h"

#include <algorithm>
#include <array>

namespace {
// OpenAL Soft's own default rate, so sounds are resampled as on a real
// device; a 5 ms frame is 220.5 samples there, hence the carry.
constexpr ALCint kRate = 44100;
constexpr ALCint kAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                  ALC_FREQUENCY, kRate, 0};
// Samples mixed per call: the scratch buffer stays small however long a
// frame was.
constexpr ALCsizei kChunk = 1024;

// The extension's functions are reached through OpenAL itself: the
// headers declare no prototypes for them unless asked to.
template <typename Function>
Function ExtensionFunction(const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}
}  // namespace

std::unique_ptr<LoopbackAudio> LoopbackAudio::Open() {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return nullptr;
    const auto open = ExtensionFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    const auto supports = ExtensionFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    const auto render = ExtensionFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!open || !supports || !render)
        return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device)
        return nullptr;
    if (supports(device, kRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<LoopbackAudio>(new LoopbackAudio(device, render));
}

const ALCint* LoopbackAudio::ContextAttributes() {
    return kAttributes;
}

void LoopbackAudio::Advance(int32_t milliseconds) {
    if (milliseconds <= 0)
        return;
    owed += static_cast<int64_t>(milliseconds) * kRate;
    int64_t samples = owed / 1000;
    owed %= 1000;
    // Nobody hears what is mixed: the mixing only moves the sources on.
    std::array<ALshort, 2 * kChunk> scratch;
    while (samples > 0) {
        const ALCsizei now = static_cast<ALCsizei>(std::min<int64_t>(samples, kChunk));
        render(device, scratch.data(), now);
        samples -= now;
    }
}
