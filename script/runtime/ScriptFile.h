#pragma once
// Loading a script file the way Lua's own file loader does, with one
// difference: a relative name is looked for in the program's folder, while
// the chunk keeps the name the caller gave. Positions and error texts then
// read "lua/main.lua:3:", whatever folder the program runs from.
#include <lua.hpp>

#include <string>

namespace tarn::script {

// Compiles the file named `name` (absolute, or relative to the program's
// folder) as the chunk "@<name>" and leaves it on the stack; on a failure
// it leaves the message instead ("cannot open <name>: ...", or Lua's
// syntax error) and answers Lua's error code, as luaL_loadfile does.
int LoadScriptFile(lua_State* L, const std::string& name);

}  // namespace tarn::script
