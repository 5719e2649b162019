#pragma once
// What the hero rides and the triggers show: the motorbike "kestrun_moto.png"
// (cells of 32 × 32: riding, jumping, landing, the empty bike) with its
// exhaust puff "fumacinha_moto.png", the robot "kestrun_robot.png" (cells of
// 32 × 32: parked, climbing in, walking in, still, walk, jump, fall, air
// dash) with its jet "fx dogrobo1.png", the two breakable walls
// "brokenbox1.png" and "brokenbox2.png" (standing and broken) and the lava
// wall's edge "lavawall.png". The chase's bear figure is on the bear boss's
// sheet (BossSheets.h).
#include <vector>

#include "tools/spritegen/EffectSheets.h"

namespace spritegen {

std::vector<NamedSheet> DrawRideSheets();

}  // namespace spritegen
