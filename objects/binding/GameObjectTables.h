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

// A game object's table, pushed as class `className` ("GameObject").
void PushGameObject(lua_State* L, GameObject* object, const std::string& className);
// An array of the objects' tables, in list order.
void PushGameObjectVector(lua_State* L, const std::vector<GameObject*>& objects);
// "GameObject", made once.
const std::string& GameObjectClassName();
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
    static void Ret(lua_State* L, GameObject* object) { PushGameObject(L, object, GameObjectClassName()); }
    static bool TryPushPlain(lua_State* L, GameObject* object) {
        return tarn::script::PushBookedOrNil<GameObject>(L, object);
    }
};
template <>
struct GenericLuaReturner<std::vector<GameObject*>> {
    static void Ret(lua_State* L, const std::vector<GameObject*>& objects) { PushGameObjectVector(L, objects); }
};
