#pragma once
// The demo level's tile sheet: 16 x 16 tiles, four across and three down.
// 0 empty, 1 earth, 2 ground with its top edge, 3 solid block, 4 and 5 the
// two frames of water, 6 a thin platform, 7 spikes, 8 a conveyor belt, 9 ice,
// 10 the top of a floor two pixels above the grid.
#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

NamedSheet DrawTileSheet();

}  // namespace spritegen
