#pragma once
// The title screen's pictures: the studio logo "qzlogo.png", the title
// picture "title.png" (its lower part left plain for the menu), the credits
// picture "credits.png" and the window icon "icone16.png".
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawTitleSheets();

}  // namespace spritegen
