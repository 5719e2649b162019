#pragma once
// Handing an asset manager the engine keeps (a state's own) to scripts: the
// level script's "begin" gets its level's manager this way.
#include <lua.hpp>

#include <string>

#include "engine/assets/AssetMannager.h"

// Pushes the manager's object table: the one booked for it in the current
// state when there is one, else a new one, booked there. Counts no
// reference, so scripts never delete the manager. With pushClass false the
// table at stack index 1 becomes the metatable when it is a table, else the
// global class table `className` does. A null manager pushes nil; so does a
// current state without a table in __REFS ("errrrr") or a missing class
// table (logged): a push from native code raises no Lua error.
void PushAssetMannager(const std::string& className, lua_State* L, AssetMannager* manager, bool pushClass);

// A manager as an argument of a native call into Lua (CallLuaGlobal).
void PushLuaArg(lua_State* L, AssetMannager* manager);
