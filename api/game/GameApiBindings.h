#pragma once
// The steps of the game's script API registration that the game's start-up
// runs (RegisterGameScriptApi), each in the bindings file of its topic.
// A step whose classes or functions the game does not have yet registers
// nothing: its table is there, empty, for scripts to find.

// isPlayer, UpdateMovingCollision, GetCurrentGameLanguage, GetGameColor.
void RegisterPlainGlobals();
// The script classes of the trigger and moving blocks.
void RegisterQuickTimeEventBlockClass();
void RegisterMovingBlockClass();
// The script-driven hero, boss and enemy classes.
void RegisterLuaPlayerClass();
void RegisterLuaBossClass();
void RegisterLuaMonsterBindings();
// The functions of the tables, into the tables made just before.
void RegisterMapFunctions();       // g_map
void RegisterLevelFunctions();     // g_level (and g_map's SetTile among them)
// The groups of RegisterLevelFunctions: g_level's level flow, progress and
// saves; the combo record; the level's look, palettes and shader colours;
// the music and placed sounds; g_map's SetTile; the object tests; the
// title's music.
void RegisterLevelFlowFunctions();
void RegisterComboFunctions();
void RegisterLevelLookFunctions();
void RegisterMusicFunctions();
void RegisterMapSetTile();
void RegisterObjectTestFunctions();
void RegisterTitleMusicFunction();
void RegisterMakerFunctions();     // g_maker
void RegisterLocaleFunctions();    // g_engine
void RegisterControlsFunctions();  // g_controls, after its key constants
void RegisterPlayerFunctions();    // g_player
// SetFollowPlayer, SetFollowNothing, isInsideUpdate and forcePosition into
// the engine's g_camera.
void RegisterCameraAdditions();
