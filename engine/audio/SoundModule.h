#pragma once
// What the sound sources share between their files: the module's copy of
// the sound-available setting, the channel gains and the fade list.
#include <array>
#include <vector>

#include "engine/audio/Sound.h"

namespace tarn::audio {

// The copy every Sound construction refreshes from the configuration.
bool& AudioAvailable();
// Copies the configuration's setting again and answers it; the module's own
// entry points use it, since they may run before any Sound was made.
bool RefreshAudioAvailable();

std::array<float, Sound::kChannelCount>& ChannelGains();

// True for 0..15; any other number is logged under the tag.
bool IsChannel(int channel, const char* tag);

std::vector<FadeRecord>& FadeList();

}  // namespace tarn::audio
