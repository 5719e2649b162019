#pragma once
// The enemies' own sound effects: the heavy blow a robot takes from a dash.
// Synthesised into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> EnemySounds(int rate);

}  // namespace tarn::soundgen
