#include "script/runtime/LuaManager.h"

#include "engine/log/Console.h"
#include "script/binding/FieldCache.h"
#include "script/binding/ObjectTables.h"
#include "script/runtime/ScriptExit.h"
#include "script/runtime/ScriptRecords.h"

namespace {

// The handler's closure is made once per Lua state and kept in the
// registry: making a new one for every call would cost an allocation.
char handlerKey;

void PushTracebackHandler(lua_State* L) {
    lua_pushlightuserdata(L, &handlerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isfunction(L, -1))
        return;
    lua_pop(L, 1);
    lua_pushcfunction(L, LuaManager::TracebackHandler);
    lua_pushlightuserdata(L, &handlerKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

int LuaManager::TracebackHandler(lua_State* L) {
    // A script's os.exit is no failure: its mark passes as it is.
    if (IsExitMark(L, 1)) {
        lua_settop(L, 1);
        return 1;
    }
    // Only strings and numbers carry a message; anything else counts as empty.
    const char* text = lua_isstring(L, 1) ? lua_tostring(L, 1) : "";
    lua_pushstring(L, text);
    lua_remove(L, 1);
    lua_getfield(L, LUA_GLOBALSINDEX, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    lua_insert(L, 1);
    lua_pushinteger(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

bool LuaManager::Pcall(int nargs, int nresults) {
    lua_State* L = SharedLuaState();
    if (!L)
        return false;
    // Native code ran since Lua last did: field values read before may be stale.
    tarn::script::InvalidateFieldCaches(L);
    // An error left by native code that ran outside any bound call is not
    // this call's.
    tarn::script::TakeErrorAfterCall();
    const int base = lua_gettop(L) - nargs;
    PushTracebackHandler(L);
    lua_insert(L, base);
    const int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (status == 0)
        return true;
    if (!IsExitMark(L, -1))
        ReportError(lua_tostring(L, -1));
    return false;
}

void LuaManager::ReportError(const char* message) {
    PrintTaggedF("LuaManager::Pcall", "Lua error:  %s -> [%s]", message ? message : "", CurrentFunctionName());
}
