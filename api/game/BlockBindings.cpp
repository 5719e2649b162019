#include "api/game/GameApiBindings.h"

// The trigger and moving blocks are bound once the blocks exist.
void RegisterQuickTimeEventBlockClass() {}

void RegisterMovingBlockClass() {}
