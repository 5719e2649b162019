#pragma once
// The fixed enemies' sound effects: the turret's rising charge whine and
// its shot, and the lava fish's bite. Synthesised into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> FixtureSounds(int rate);

}  // namespace tarn::soundgen
