#include "api/game/GameApiBindings.h"

// The plain globals come with the hero classes, the carrier blocks and the
// colours they answer about.
void RegisterPlainGlobals() {}
