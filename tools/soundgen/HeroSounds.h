#pragma once
// The hero's sound effects: the jump, the hurt cry, the sword's hit and
// miss, the combo's start, right and wrong keys. Each is synthesised from
// sweeps and noise into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> HeroSounds(int rate);

}  // namespace tarn::soundgen
