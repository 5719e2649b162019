#pragma once
// The fixed and flying enemies' sheets: the turret "turret.png" (cells of 32 × 32: idle,
// charging, firing) with its muzzle flash "fx turret.png", the copters
// "copterbot.png" and "copterdork.png" (cells of 16 × 32: hovering,
// dropping) with their rotor "fx copterbot.png", the bird "turbirb.png",
// the crawler "missile caterpilar.png" and, without its shell,
// "missile caterpilar2.png" (cells of 32 × 32: still, crawling right and
// left, wind-up, firing) with its launch smoke "fx missile caterpilar.png",
// the lava fish
// "lava fish.png" (cells of 16 × 32: rising, biting, falling), the wall eye
// "bulleteye.png" (cells of 16 × 16: closed, opening, shooting, closing),
// the wall turret "wallie.png" (a row per mounting side, a column per
// barrel position) and the wind mouth "cold/succinator.png" (cells of
// 32 × 32) with its breath "cold/fx succinator.png" (sucking and blowing
// rows of ten frames).
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawFixtureSheets();

}  // namespace spritegen
