#pragma once
// The walking robots' sheets (the shooter, the brawler, the flame robot and
// the big shooter) with their effect sheets, and the common shots' sheets:
// the homing missile (and its large variant), its smoke, the turret's heavy
// bullet with its burst, and the big explosion.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawEnemySheets();

}  // namespace spritegen
