#include "api/game/GameRegistrars.h"

void RegisterLuaObjectBindings() {
    // The classes LuaObject, LuaGameState and GameObject and the table
    // g_state are registered here once the object model exists.
}
