#pragma once
// The bosses' sheets and their effects: the wolf "cold/wolfang.png" (cells
// of 32 × 32 in fifteen rows of poses) with its pounce trail, blade and
// dive slash, and the bear "blastbear/blastbear.png" (cells of 32 × 32 in
// eighteen rows, its running figure in row 9) with its jets, bomb, blast
// column and laser ("blastbear/fx blastbear1.png" to "...10.png").
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawBossSheets();

}  // namespace spritegen
