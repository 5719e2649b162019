#pragma once
// The scripted level's enemy and boss, both driven by the level script:
// "scriptbot.png", a small walking robot in cells of 16 × 32 (row 0
// standing, row 1 four walking frames, row 3 two frames of its punch, row 4
// in the air), and "scriptboss.png", a big crab-like robot in cells of
// 32 × 32 (row 0 two idle frames, row 1 four walking frames, row 2 its
// claw raised, row 3 knocked over).
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawScriptedSheets();

}  // namespace spritegen
