#include "api/game/GameApiBindings.h"

// g_level, group by group in the table's order; g_map's SetTile is entered
// among them.
void RegisterLevelFunctions() {
    RegisterLevelFlowFunctions();
    RegisterComboFunctions();
    RegisterLevelLookFunctions();
    RegisterMusicFunctions();
    RegisterMapSetTile();
    RegisterObjectTestFunctions();
    RegisterTitleMusicFunction();
}
