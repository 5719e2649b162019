#pragma once
// The part of the game's script API that exists from Lua start-up on.

// LuaObject, LuaGameState, GameObject and g_state.
void RegisterLuaObjectBindings();
