#include "api/game/GameApiBindings.h"

// g_map reaches the running level's tile map, cylinder and background: its
// functions come with the level state.
void RegisterMapFunctions() {}
