#pragma once
// The blobs' and the bomber's pictures: the blob "blobby.png" (cells of
// 16 x 32: the puddle's sizes, emerging, creeping, spitting, squashed, idle),
// its head "fx blobby2.png", the dripping maker "fx blobby.png", the tube
// "blobby tube.png" (cells of 16 x 48), the big blob "fogo/blobbest.png"
// (cells of 32 x 48) with its small blobs "fogo/fx blobbest2.png" and its
// heads "fogo/fx blobbest1.png" (big, shrinking), "fogo/fx blobbest3.png"
// and "fogo/fx blobbest4.png", the bomber "cold/bomber.png" (cells of
// 32 x 32) with its bomb "cold/fx bomber.png" and its swing "fx melee
// robot.png", and the big explosion "fx explosao big.png".
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawEnemySheets();

}  // namespace spritegen
