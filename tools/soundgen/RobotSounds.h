#pragma once
// The big robot's clank when a hit does not bite and the two rocket
// launches. Synthesised into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> RobotSounds(int rate);

}  // namespace tarn::soundgen
