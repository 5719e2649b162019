#include "api/game/GameApiBindings.h"

// g_level: the level flow, progress and saves (LevelFlowBindings.cpp); the
// combo, music and look groups come with their parts of the game.
void RegisterLevelFunctions() {
    RegisterLevelFlowFunctions();
}
