#pragma once
// The game package's block sheets: the brittle block's crack stages, the
// pistons (shaft and head), the fading switch block, the moving platforms
// and the lava floater.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawBlockSheets();

}  // namespace spritegen
