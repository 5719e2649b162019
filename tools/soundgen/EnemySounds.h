#pragma once
// The enemies' sound effects: the turret's rising charge whine and its
// shot, the lava fish's bite and the thud of a blow that lands on a wall
// fixture. Synthesised into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> EnemySounds(int rate);

}  // namespace tarn::soundgen
