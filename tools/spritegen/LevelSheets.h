#pragma once
// The pictures every level loads: the HUD (the hero's health frames, the
// boss bar, the health dot, the arrows, the digits), the shot sheets (the
// enemies' pellet, the big and the small star, the cut halves) and the demo
// level's background.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawLevelSheets();

}  // namespace spritegen
