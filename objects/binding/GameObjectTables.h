#pragma once
// Game objects handed between native code and scripts. Objects in pools
// belong to their pools, never to scripts: their tables count no
// reference, and an object is pushed as the same table every time while
// that table stays booked in the current state (__REFS[state][id]).
#include <lua.hpp>

#include <string>
#include <vector>

#include "objects/GameObject.h"
#include "script/binding/FieldAccess.h"
#include "script/binding/GenericLuaReturner.h"
#include "script/binding/LuaBase.h"
#include "script/binding/ObjectTables.h"
#include "script/binding/ScriptHandles.h"

namespace tarn::script {

// Pushes the booked table of the object when it is still the object's
// (its "__self" holds the object, made for class T); else nothing and false.
template <typename T>
bool PushBookedTable(lua_State* L, int stateTable, T* object) {
    if (!lua_istable(L, stateTable))
        return false;
    lua_pushnumber(L, AddressNumber(object));
    lua_rawget(L, stateTable);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "__self");
        lua_rawget(L, -2);
        const bool same = ObjectAt<T>(L, -1) == object;
        lua_pop(L, 1);
        if (same)
            return true;
    }
    lua_pop(L, 1);
    return false;
}

// "errrrr": the current state has no table in __REFS.
void WarnNoStateTable();

// Pushes the object's table: the one booked for it in the current state,
// else a new one, booked there, whose metatable is the global class table
// `className` (its "__index" set to itself). A null object pushes nil.
template <typename T>
void PushCachedObject(lua_State* L, T* object, const std::string& className) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const int base = lua_gettop(L);
    PushStateObjects(L);  // base + 1
    const int stateTable = base + 1;
    if (!lua_istable(L, stateTable))
        WarnNoStateTable();
    else if (PushBookedTable(L, stateTable, object)) {
        lua_replace(L, stateTable);
        return;
    }

    lua_getfield(L, LUA_GLOBALSINDEX, className.c_str());
    const int meta = base + 2;
    // Raising here could end the program (native code pushes outside any
    // protected call): a missing class gives nil instead.
    if (!lua_istable(L, meta)) {
        lua_settop(L, base);
        lua_pushnil(L);
        return;
    }
    lua_pushvalue(L, meta);
    lua_setfield(L, meta, "__index");

    lua_createtable(L, 0, 4);
    const int table = lua_gettop(L);
    lua_pushnumber(L, AddressNumber(object));
    lua_setfield(L, table, "id");
    lua_pushstring(L, TypeName<T>().c_str());
    lua_setfield(L, table, "type");
    lua_pushvalue(L, meta);
    lua_setmetatable(L, table);
    // One handle for the table and its "data" proxy.
    PushSelfUserdata(L, object);
    lua_pushvalue(L, meta);
    lua_setmetatable(L, -2);
    PushFieldProxyFor<T>(L, lua_gettop(L));
    lua_setfield(L, table, "data");
    lua_setfield(L, table, "__self");

    if (lua_istable(L, stateTable)) {
        lua_pushnumber(L, AddressNumber(object));
        lua_pushvalue(L, table);
        lua_rawset(L, stateTable);
    }
    lua_replace(L, stateTable);
    lua_settop(L, stateTable);
}

}  // namespace tarn::script

// A game object's table, pushed as class `className` ("GameObject").
void PushGameObject(lua_State* L, GameObject* object, const std::string& className);
// An array of the objects' tables, in list order.
void PushGameObjectVector(lua_State* L, std::vector<GameObject*> objects);
// The "data" proxy of a game object.
void MakeSelfTable(lua_State* L, GameObject* object);

// Game objects as the trailing arguments of a native call into Lua.
void PushLuaArg(lua_State* L, GameObject* object);

// An object table where a game object is expected: its object, or null
// (after a warning) for nil, a value that is no table, a table without
// "__self", and the table of another class.
template <>
struct LuaReader<GameObject*> {
    static GameObject* Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<std::vector<GameObject*>> {
    static std::vector<GameObject*> Read(lua_State* L, int slot, bool present);
};

template <>
struct GenericLuaReturner<GameObject*> {
    static void Ret(lua_State* L, GameObject* object) { PushGameObject(L, object, "GameObject"); }
};
template <>
struct GenericLuaReturner<std::vector<GameObject*>> {
    static void Ret(lua_State* L, const std::vector<GameObject*>& objects) { PushGameObjectVector(L, objects); }
};
