#pragma once
// The hero's sheets: "dogsheet.png" (cells of 16 × 32, one row per pose the
// game shows: still, run, jump, fall, knock-back, the sword chain, the combo
// poses, victory, dash, ice), its effects "fx dog.png" (cells of 32 × 32:
// the swing arcs, the combo strike and the dash streak), and the small
// effects around it: the jump puff, the death pictures, the ice shards, the
// heart and the warning mark. The second hero's "ridersheet.png" and "fx
// rider.png" have the same cells and rows in its own look.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawHeroSheets();

// The hero's head with open eyes (8 × 7), as other sheets show him too.
extern const Art kHeroHead;

}  // namespace spritegen
