#pragma once
// The storm boss's and the last boss's pictures. The storm boss: its body
// "aqua/thundeer.png" (cells of 32 × 48, fifteen rows: idle, idle high,
// -, shooting, teleporting out, arriving, arriving high, ring, ring high,
// shock arrival, charge, slam, hidden and fallen, dizzy, pulled), its
// bullet "aqua/fx thundeer 1.png" (16 × 16, one row per 22 degrees), its
// wave "aqua/fx thundeer 2.png" (16 × 48: rising, running) and its decoy
// "aqua/fx thundeer 3.png" (32 × 48: arriving, waiting, going, low and
// high). The last boss: his body "final1/rival.png" (32 × 32, 23 rows of
// poses), his sword trails "final1/fx rival.png", the charge spark, the
// after-image, the cut-in picture, the dropped sword, the vanishing puff
// and the beam he comes back in ("final1/fx rival 3.png" to "8").
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawDurrRivalSheets();

}  // namespace spritegen
