#include "script/binding/ObjectTables.h"

#include "engine/log/Console.h"

namespace tarn::script {

void PushStateObjects(lua_State* L) {
    // Read raw: a metamethod a script gave these tables must not run (and
    // perhaps fail) in the middle of native code.
    lua_pushstring(L, "__REFS");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1))
        return;  // leaves what is there instead
    lua_pushnumber(L, CurrentStateKey());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

namespace {
const char* errorAfterCall = nullptr;
std::string& OwnErrorText() {
    static std::string text;
    return text;
}
}  // namespace

void RaiseAfterCall(const char* message) {
    errorAfterCall = message;
}

void RaiseAfterCall(const std::string& message) {
    OwnErrorText() = message;
    errorAfterCall = OwnErrorText().c_str();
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

bool PushStateTableOrNil(lua_State* L, int base, bool raise) {
    PushStateObjects(L);
    if (lua_istable(L, base + 1))
        return true;
    if (raise)
        RaiseAfterCall(kNoStateTableError);
    else
        WarnNoStateTable();
    lua_settop(L, base);
    lua_pushnil(L);
    return false;
}

int PushObjectMetatable(lua_State* L, const std::string& className, bool pushClass, int base) {
    if (!pushClass && base >= 1 && lua_istable(L, 1))
        return 1;
    // The global of the class's name, as scripts left it: a table put there
    // in place of the class (one derived from it, say) is the class of the
    // objects handed over from now on. Read raw, so that a script's
    // metatable on the globals never runs inside native code.
    lua_pushstring(L, className.c_str());
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1))
        return lua_gettop(L);
    lua_pop(L, 1);
    // Anything else there (a number, a text, nil) would leave the object
    // without methods, or fail: the class's own table serves instead.
    if (PushClassTable(L, className))
        return lua_gettop(L);
    WarnNoClassTable(className);
    return 0;
}

namespace {
// Registry key of the table of class tables, by class name.
const char kClassTablesKey = 0;
}  // namespace

void KeepClassTable(lua_State* L, const std::string& className, int index) {
    const int at = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, className.c_str());
    lua_pushvalue(L, at);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool PushClassTable(lua_State* L, const std::string& className) {
    lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, className.c_str());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1))
            return true;
    }
    lua_pop(L, 1);
    return false;
}

}  // namespace tarn::script
