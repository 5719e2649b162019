#include "api/game/GameApiBindings.h"

// g_level (level flow, saves, combo, music, look) comes with the level
// state, and with it g_map's SetTile.
void RegisterLevelFunctions() {}
