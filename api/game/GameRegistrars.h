#pragma once
// The game's script API: one part exists from Lua start-up on, the rest is
// registered by the game's start-up hook (GameBehavior::OnLoad).

// Hands RegisterLuaObjectBindings to the Lua start-up; call before the
// engine starts.
void InstallGameLuaStartApi();
// Hands RegisterGameScriptApi to the game's start-up hook; call before the
// engine starts.
void InstallGameOnLoadApi();

// LuaObject, LuaGameState, GameObject, g_state, Typeof and Typename.
void RegisterLuaObjectBindings();

// The game's classes and tables, in a fixed order: the plain globals, the
// block, hero and boss classes, g_map, g_level, g_maker, g_engine,
// g_controls with its key constants, g_player, the additions to g_camera
// and LuaMonster. Each table replaces any earlier global of its name;
// g_camera is extended. Nothing without a Lua state.
void RegisterGameScriptApi();
