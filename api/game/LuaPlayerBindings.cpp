#include "api/game/GameApiBindings.h"

// LuaPlayer is bound (RegisterGameObjectClass, then its own members) once
// the hero classes exist.
void RegisterLuaPlayerClass() {}
