#pragma once
// The storm boss's sound effects: its teleports out and in, the gun's
// bullet, the ring of bullets and the ground shock. Synthesised into
// 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> DurrRivalSounds(int rate);

}  // namespace tarn::soundgen
