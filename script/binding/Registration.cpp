#include "script/binding/Registration.h"

#include "engine/log/Console.h"
#include "script/binding/FieldCache.h"

namespace tarn::script {

void PushBoundClosure(lua_State* L, std::unique_ptr<LuaCallable> callable, lua_CFunction dispatcher) {
    // The closure keeps the callable's place in the list, not its address:
    // once Lua's close has let the callables go, a closure that still runs
    // (a collector during the state's own close) finds nothing to call.
    auto* cell = static_cast<size_t*>(lua_newuserdata(L, sizeof(size_t)));
    *cell = ClosureList().size();
    ClosureList().push_back(std::move(callable));
    lua_pushcclosure(L, dispatcher, 1);
}

namespace {
// A class constructor lives as long as the process: its closure holds it.
int CallConstructor(lua_State* L) {
    auto* const* cell = static_cast<LuaCallable* const*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int results = RunCallable(**cell, L);
    // A factory may change objects scripts read fields of (a pool slot
    // taken over, for one).
    InvalidateFieldCaches(L);
    return FinishNativeCall(L, results);
}
}  // namespace

std::vector<RegisteredClass>& RegisteredClasses() {
    static std::vector<RegisteredClass> classes;
    return classes;
}

bool PushGlobalTable(lua_State* L, const std::string& name) {
    lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
    if (lua_istable(L, -1))
        return true;
    Console::GetInstance(true).PrintLine("No table " + name);
    lua_pop(L, 1);
    return false;
}

void MakeClassTable(lua_State* L, const std::string& className, LuaCallable* constructor) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_GLOBALSINDEX, className.c_str());
    const int classTable = lua_gettop(L);
    KeepClassTable(L, className, classTable);

    lua_newtable(L);  // the class table's own metatable
    auto** cell = static_cast<LuaCallable**>(lua_newuserdata(L, sizeof(LuaCallable*)));
    *cell = constructor;
    lua_pushcclosure(L, CallConstructor, 1);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, classTable);

    luaL_newmetatable(L, className.c_str());
    lua_pushvalue(L, classTable);
    lua_setfield(L, -2, "__metatable");
    lua_pushvalue(L, classTable);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}

}  // namespace tarn::script

void CreateGlobalTable(const std::string& name) {
    lua_State* L = SharedLuaState();
    lua_createtable(L, 0, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
}

void RegisterTableConstant(const std::string& table, const std::string& name, int32_t value) {
    lua_State* L = SharedLuaState();
    if (!tarn::script::PushGlobalTable(L, table))
        return;
    lua_pushstring(L, name.c_str());
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_settable(L, -3);
    lua_pop(L, 1);
}
