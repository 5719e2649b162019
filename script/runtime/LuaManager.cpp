#include "script/runtime/LuaManager.h"

#include "engine/log/Console.h"
#include "script/binding/ErrorAfterCall.h"
#include "script/binding/FieldCache.h"
#include "script/binding/LuaBase.h"
#include "script/runtime/RegistrySlots.h"
#include "script/runtime/ScriptExit.h"
#include "script/runtime/ScriptRecords.h"

namespace {

// Pushes what the state's registry keeps under the slot, made first when
// the state was never prepared.
void PushPrepared(lua_State* L, int slot) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    if (__builtin_expect(lua_type(L, -1) == LUA_TFUNCTION, 1))
        return;
    lua_pop(L, 1);
    tarn::script::PrepareLuaState(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
}

struct CallRequest {
    const LuaManager::Pusher* push;
    int nresults;
    bool called;
};

// Native code ran since Lua last did: field values read before may be
// stale; an error left by native code that ran outside any bound call is
// not this call's.
void EnterLua(lua_State* L) {
    tarn::script::InvalidateFieldCaches(L);
    tarn::script::DropErrorAfterCall(L);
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

int LuaManager::CallRunner(lua_State* L) {
    auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    const int nargs = (*request->push)(L);
    if (nargs < 0) {
        lua_settop(L, 0);
        return 0;
    }
    request->called = true;
    lua_call(L, nargs, request->nresults);
    return lua_gettop(L);
}

LuaManager::Outcome LuaManager::Call(const Pusher& push, int nresults) {
    lua_State* L = SharedLuaState();
    if (!L)
        return Outcome::Failed;
    EnterLua(L);
    const int base = lua_gettop(L);
    PushPrepared(L, tarn::script::slots::kCallHandler);
    PushPrepared(L, tarn::script::slots::kCallRunner);
    CallRequest request{&push, nresults, false};
    lua_pushlightuserdata(L, &request);
    if (lua_pcall(L, 1, nresults, base + 1) != 0) {
        ReportErrorValue(L, -1);
        lua_settop(L, base);
        return Outcome::Failed;
    }
    if (!request.called) {
        lua_settop(L, base);
        return Outcome::NotCalled;
    }
    lua_remove(L, base + 1);
    return Outcome::Called;
}

bool LuaManager::Pcall(int nargs, int nresults) {
    lua_State* L = SharedLuaState();
    if (!L)
        return false;
    EnterLua(L);
    const int base = lua_gettop(L) - nargs;
    PushPrepared(L, tarn::script::slots::kCallHandler);
    lua_insert(L, base);
    const int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (status == 0)
        return true;
    ReportErrorValue(L, -1);
    return false;
}

void LuaManager::ReportError(const char* message) {
    PrintTaggedF("LuaManager::Pcall", "Lua error:  %s -> [%s]", message ? message : "", CurrentFunctionName());
}

void LuaManager::ReportErrorValue(lua_State* L, int index) {
    if (!IsExitMark(L, index))
        ReportError(ErrorText(L, index).c_str());
}

std::string LuaManager::ErrorText(lua_State* L, int index) {
    // A number is written here: asking Lua to would make a string.
    switch (lua_type(L, index)) {
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    case LUA_TNUMBER: return tarn::script::NumberText(lua_tonumber(L, index));
    default: return std::string();
    }
}
