#include "script/binding/ObjectTables.h"

#include "engine/log/Console.h"

namespace tarn::script {

void PushStateObjects(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, "__REFS");
    if (!lua_istable(L, -1))
        return;  // leaves the nil
    lua_pushnumber(L, CurrentStateKey());
    lua_gettable(L, -2);
    lua_remove(L, -2);
}

namespace {
const char* errorAfterCall = nullptr;
}  // namespace

void RaiseAfterCall(const char* message) {
    errorAfterCall = message;
}

const char* TakeErrorAfterCall() {
    const char* message = errorAfterCall;
    errorAfterCall = nullptr;
    return message;
}

bool InsideLuaCall(lua_State* L) {
    lua_Debug call;
    return lua_getstack(L, 0, &call) != 0;
}

void WarnNoStateTable() {
    ConsoleWriteText("errrrr\n");
}

void WarnNoClassTable(const std::string& className) {
    Console::GetInstance(true).PrintLine("No table " + className);
}

void WarnNullObject() {
    Console::GetInstance(true).PrintLine("[LUA] on RegisterObject, null reference.");
}

bool PushStateTableOrNil(lua_State* L, int base) {
    PushStateObjects(L);
    if (lua_istable(L, base + 1))
        return true;
    WarnNoStateTable();
    lua_settop(L, base);
    lua_pushnil(L);
    return false;
}

int PushObjectMetatable(lua_State* L, const std::string& className, bool pushClass, int base) {
    if (!pushClass && base >= 1 && lua_istable(L, 1))
        return 1;
    lua_getfield(L, LUA_GLOBALSINDEX, className.c_str());
    if (lua_istable(L, -1))
        return lua_gettop(L);
    lua_pop(L, 1);
    WarnNoClassTable(className);
    return 0;
}

}  // namespace tarn::script
