#include "api/game/GameApiBindings.h"

// LuaMonster is bound (RegisterGameObjectClass, then its own members and
// fields) once the enemy classes exist.
void RegisterLuaMonsterBindings() {}
