#include "api/game/GameApiBindings.h"

// g_player acts on the hero: its functions come with the hero classes.
void RegisterPlayerFunctions() {}
