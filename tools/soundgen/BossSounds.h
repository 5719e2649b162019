#pragma once
// The bosses' sound effects: the tick of the health bar filling, the
// clank of a hit refused, slashes and thrown blades, the laser, jets
// firing, the mole's thud, spin and thrown star, and the flamingo's
// fireball puff, fireball roar and fire whirl. Synthesised into 16-bit mono
// samples.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarn::soundgen {

// File name and samples at the given rate.
std::vector<std::pair<std::string, std::vector<int16_t>>> BossSounds(int rate);

}  // namespace tarn::soundgen
