#include "api/game/GameApiBindings.h"

// g_engine: the locale texts.
void RegisterLocaleFunctions() {}
