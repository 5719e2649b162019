#pragma once
// The engine's script API is not part of the game's flow tests, but a demo
// level's script locks the camera's limits to its map from "onLoad". This
// stand-in for the engine's g_camera takes the lock and keeps the four
// numbers it was given, for the test to compare with the map's size.
#include <lua.hpp>

#include <vector>

#include "script/runtime/ScriptRecords.h"

namespace tarn::test {

inline void StandInForCameraLimits() {
    luaL_dostring(SharedLuaState(),
                  "lockedLimits = {}\n"
                  "g_camera = { UpdateByPos = function(...) lockedLimits = {...} end }\n");
}

// The limits the script locked: minimum x and y, maximum x and y.
inline std::vector<double> LockedCameraLimits() {
    lua_State* L = SharedLuaState();
    std::vector<double> limits;
    lua_getfield(L, LUA_GLOBALSINDEX, "lockedLimits");
    for (int i = 1; lua_istable(L, -1) && i <= 4; ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isnumber(L, -1))
            limits.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return limits;
}

}  // namespace tarn::test
