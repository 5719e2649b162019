#pragma once
// The titan's sound effects: the two missile launches, the hand's thruster
// and its slam, and the laser's hum, which loops without a click. Files
// whose entry names hold blanks get underscores here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> TitanSounds(int rate);

}  // namespace tarn::soundgen
