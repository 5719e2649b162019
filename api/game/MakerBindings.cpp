#include "api/game/GameApiBindings.h"

// g_maker makes blocks, shots, enemies and bosses: its functions come with
// those classes.
void RegisterMakerFunctions() {}
