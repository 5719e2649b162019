#pragma once
// The menus' pictures: the cursor, the palette preview's walking robot dog
// and the frame around the control bindings.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawMenuSheets();

}  // namespace spritegen
