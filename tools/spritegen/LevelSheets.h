#pragma once
// The pictures every level loads: the HUD (the hero's health frames, the
// boss bar, the health dot, the arrows, the digits), the shared effect and
// shot sheets (the rider's sparks, the shot, the two shuriken, the cut), the
// second hero's sheet and the demo level's background.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawLevelSheets();

}  // namespace spritegen
