#pragma once
#include <lua.hpp>

// Lua's os.exit would end the process in the middle of a frame, under the
// running state and every service still in use, with nothing saved. The
// scripts' os.exit asks the engine for its ordered shut-down instead: the
// states close as they would for the window's close button, and the program
// then ends with the status asked for. The calling script is stopped at once
// by an error that carries the exit mark; the native caller that catches it
// logs nothing.
void InstallScriptExit(lua_State* L);

// Whether the value at the index is the error a script's os.exit raised.
bool IsExitMark(lua_State* L, int index);
