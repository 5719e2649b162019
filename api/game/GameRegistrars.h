#pragma once
// The part of the game's script API that exists from Lua start-up on.

// Hands the registrars below to the Lua start-up; call before the engine
// starts.
void InstallGameLuaStartApi();

// LuaObject, LuaGameState, GameObject and g_state.
void RegisterLuaObjectBindings();
