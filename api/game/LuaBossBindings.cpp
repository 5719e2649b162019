#include "api/game/GameApiBindings.h"

// LuaBoss is bound (RegisterGameObjectClass, then its own members) once the
// boss classes exist.
void RegisterLuaBossClass() {}
