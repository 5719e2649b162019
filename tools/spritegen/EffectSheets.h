#pragma once
// The game package's effect and item sheets: the small explosion, the death
// fragments of enemies (small and big) and the three pickups.
#include <string>
#include <vector>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

struct NamedSheet {
    std::string file;  // the file the build packs under the entry name
    Canvas canvas;
};

std::vector<NamedSheet> DrawEffectSheets();

}  // namespace spritegen
