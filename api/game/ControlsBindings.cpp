#include "api/game/GameApiBindings.h"

// g_controls: the action queries over the key constants.
void RegisterControlsFunctions() {}
