#pragma once
// The walking robots' sheets (the shooter, the brawler, the flame robot and
// the big shooter) with the flame's sheet, and the common shots' sheets:
// the homing missile (and its large variant), its smoke, and the turret's
// heavy bullet with its burst. The brawler's swing and the big explosion
// are drawn with the other enemies' sheets.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawRobotSheets();

}  // namespace spritegen
