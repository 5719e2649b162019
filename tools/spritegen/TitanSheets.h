#pragma once
// The titan of the last stage, in "final1/": its body "titanbot.png"
// (cells of 64 × 112: rest; opening and closing its missile hatch;
// charging and cooling its chest lens), its hand "titanbot hand.png", and
// its effects "fx titanbot1.png" to "fx titanbot8.png" (the hover glow
// under it, the dust on the ground, the laser beam, the sparks where the
// beam strikes, the hand's thruster, the launch flash, the rising missile
// and the blinking eye).
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawTitanSheets();

}  // namespace spritegen
