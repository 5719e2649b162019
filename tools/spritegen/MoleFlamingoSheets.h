#pragma once
// The bosses' pictures: the mole "moleninja.png" (cells of 16 × 32, eleven
// rows of poses) with its blade and spin effects "fx moleboss.png" (cells
// of 32 × 32), the fire flamingo "fogo/flaming flamingo.png" (cells of
// 32 × 32, fourteen rows) with its fireball while it charges "fogo/fx
// flamingo 1.png" and flies "fogo/fx flamingo 2.png" (cells of 16 × 16) and
// its fire whirl "fogo/fx flamingo 3.png" (cells of 32 × 32); and both
// bosses' halves on the enemies' death sheets.
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawMoleFlamingoSheets();

// The row the mole's halves take on the small death sheet, and the
// flamingo's on the big one.
constexpr int kMoleDeathRow = 2;
constexpr int kFlamingoDeathRow = 5;
// Paints the bosses' halves into a death sheet (big: the flamingo's, else
// the mole's), each cell three fragments across.
void DrawBossHalves(Canvas& sheet, bool big);

}  // namespace spritegen
