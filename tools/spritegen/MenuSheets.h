#pragma once
// The menus' pictures: the cursor and the frame around the control
// bindings. The palette preview walks the hero's own sheet (HeroSheets).
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawMenuSheets();

}  // namespace spritegen
