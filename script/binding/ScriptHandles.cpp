#include "script/binding/ScriptHandles.h"

#include <lua.hpp>

#include "script/runtime/LuaArgs.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

namespace {

// Registry keys: the table address -> {handle = true, ...} and the
// metatable that makes those inner tables weak in their keys.
const char kHandlesKey = 0;
const char kWeakKeysKey = 0;

// Pushes the registry table under the key, made on first use.
void PushRegistryTable(lua_State* L, const char* key, const char* mode) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    if (mode) {
        lua_pushstring(L, mode);
        lua_setfield(L, -2, "__mode");
    }
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

std::unordered_set<const void*>& HandledAddresses() {
    static std::unordered_set<const void*> addresses;
    return addresses;
}

void PushSelfHandle(lua_State* L, void* object, const void* family) {
    auto* handle = static_cast<SelfHandle*>(lua_newuserdata(L, sizeof(SelfHandle)));
    handle->object = object;
    handle->family = family;
    if (!object)
        return;
    HandledAddresses().insert(object);

    const int ud = lua_gettop(L);
    PushRegistryTable(L, &kHandlesKey, nullptr);
    lua_pushnumber(L, AddressNumber(object));
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        PushRegistryTable(L, &kWeakKeysKey, "k");
        lua_setmetatable(L, -2);
        lua_pushnumber(L, AddressNumber(object));
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_pushvalue(L, ud);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_settop(L, ud);
}

SelfHandle* HandleAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(SelfHandle))
        return nullptr;
    return static_cast<SelfHandle*>(lua_touserdata(L, index));
}

void ClearHandlesOf(const void* object) {
    lua_State* L = SharedLuaState();
    if (!L)
        return;
    const int top = lua_gettop(L);
    PushRegistryTable(L, &kHandlesKey, nullptr);
    lua_pushnumber(L, AddressNumber(object));
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            lua_pop(L, 1);
            auto* handle = static_cast<SelfHandle*>(lua_touserdata(L, -1));
            if (handle && handle->object == object)
                handle->object = nullptr;
        }
        lua_pushnumber(L, AddressNumber(object));
        lua_pushnil(L);
        lua_rawset(L, -4);
    }
    lua_settop(L, top);
}

void ResetScriptHandles() {
    HandledAddresses().clear();
}

}  // namespace tarn::script
