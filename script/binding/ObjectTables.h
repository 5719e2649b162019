#pragma once
// Native objects as Lua object tables, and the reference counts that decide
// when an object made for scripts is deleted.
//
// An object table holds "id" (the address as a number), "type" (the class's
// type name), "data" (the field proxy, whose "__self" holds the address)
// and "__self" (a userdata holding the address, whose metatable is the
// global class table, so the class's "__gc" and "destroy" apply). It is
// stored in __REFS under the current state's key and its id.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <string>

#include "script/binding/FieldAccess.h"
#include "script/binding/ScriptHandles.h"
#include "script/binding/TypeName.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/LuaCaller.h"

namespace tarn::script {
// Pushes __REFS[current state] (nil when either is missing).
void PushStateObjects(lua_State* L);
}  // namespace tarn::script

template <typename T>
struct MasterGC {
    struct Entry {
        int64_t count = 0;
        bool owned = false;  // the script side deletes the object
    };

    // Address -> entry, for objects scripts hold a table of; an entry goes
    // when its count drops to 0 (the object is deleted, or no longer
    // counted, which comes to the same for scripts).
    static std::map<int64_t, Entry>& References() {
        static std::map<int64_t, Entry> references;
        return references;
    }
    static Entry& EntryOf(const T* object) { return References()[static_cast<int64_t>(reinterpret_cast<intptr_t>(object))]; }

    // A factory's object: owned by scripts, counted once before its table is made.
    static void MarkOwned(T* object) {
        Entry& entry = EntryOf(object);
        entry.count = 1;
        entry.owned = true;
    }

    // One object table more. An address whose count had dropped to 0 is a
    // new object as far as scripts know (its old owner mark is dropped).
    static void CountReference(T* object) {
        Entry& entry = EntryOf(object);
        if (entry.count == 0)
            entry.owned = false;
        ++entry.count;
    }

    // One reference less; the last one deletes an owned object, once. A
    // release at count 0 does nothing.
    static int64_t Release(T* object) {
        auto& references = References();
        const auto it = references.find(static_cast<int64_t>(reinterpret_cast<intptr_t>(object)));
        if (it == references.end() || it->second.count == 0)
            return 0;
        Entry& entry = it->second;
        if (--entry.count > 0)
            return entry.count;
        const bool owned = entry.owned;
        references.erase(it);
        if (owned && object)
            DeleteObject(object);
        return 0;
    }

    // The class's "__gc": the collected "__self" releases once and forgets.
    // A handle cleared because its object is gone releases nothing.
    static int GC(lua_State* L) {
        auto* cell = static_cast<void**>(lua_touserdata(L, 1));
        if (cell && *cell) {
            Release(FromCell(*cell));
            *cell = nullptr;
        }
        return 0;
    }

    // The class's "destroy": releases once and unbooks the table from the
    // current state; the table keeps its address (its later collection
    // releases again).
    static int Destroy(lua_State* L) {
        lua_getfield(L, 1, "__self");
        auto* cell = static_cast<void**>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        if (!cell || !*cell)
            return 0;
        T* object = FromCell(*cell);
        Release(object);
        tarn::script::PushStateObjects(L);
        if (lua_istable(L, -1)) {
            lua_pushnumber(L, AddressNumber(object));
            lua_pushnil(L);
            lua_settable(L, -3);
        }
        lua_pop(L, 1);
        return 0;
    }

    // At close: deletes the owned objects still alive.
    static void Sweep() {
        auto references = std::move(References());
        References().clear();
        for (auto& [address, entry] : references)
            if (entry.owned && entry.count > 0)
                DeleteObject(reinterpret_cast<T*>(static_cast<intptr_t>(address)));
    }

private:
    // Handles hold their object as a pointer to its family's root class.
    static T* FromCell(void* cell) { return static_cast<T*>(static_cast<tarn::script::FamilyRootOf<T>*>(cell)); }

    // Every handle of the object is cleared with it: tables scripts still
    // hold find no object, and their collection releases nothing more.
    static void DeleteObject(T* object) {
        tarn::script::ForgetScriptHandles(object);
        delete object;
    }
};

// Pushes a new object table for the object and books it under the current
// state. pushClass false: the caller is the class's constructor, whose
// argument 1 is the class table (or a script table derived from it) that
// becomes the metatable. pushClass true: the global class table is used.
// A null object raises "[LUA] on RegisterObject, null reference.".
template <typename T>
void RegisterObject(lua_State* L, T* object, const std::string& className, bool pushClass) {
    if (!object) {
        lua_pushstring(L, "[LUA] on RegisterObject, null reference.");
        lua_error(L);
        return;
    }
    MasterGC<T>::CountReference(object);
    int classIndex = 1;
    if (pushClass) {
        // The pushed table itself, wherever the stack stands (a bound
        // function returning an object has its arguments below).
        lua_getfield(L, LUA_GLOBALSINDEX, className.c_str());
        classIndex = lua_gettop(L);
    }
    luaL_checktype(L, classIndex, LUA_TTABLE);
    const int base = lua_gettop(L);
    tarn::script::PushStateObjects(L);  // base + 1

    lua_createtable(L, 0, 4);  // base + 2: the object table
    lua_pushnumber(L, AddressNumber(object));
    lua_setfield(L, -2, "id");
    lua_pushstring(L, tarn::script::TypeName<T>().c_str());
    lua_setfield(L, -2, "type");
    lua_pushvalue(L, classIndex);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, classIndex);
    lua_setfield(L, classIndex, "__index");
    // One handle for the table and its "data" proxy.
    tarn::script::PushSelfUserdata(L, object);
    lua_getfield(L, LUA_GLOBALSINDEX, className.c_str());
    lua_setmetatable(L, -2);
    tarn::script::PushFieldProxyFor<T>(L, lua_gettop(L));
    lua_setfield(L, -3, "data");
    lua_setfield(L, -2, "__self");

    lua_pushnumber(L, AddressNumber(object));
    lua_pushvalue(L, base + 2);
    lua_settable(L, base + 1);  // a state without a table raises Lua's indexing error
    lua_replace(L, base + 1);
    if (pushClass)
        lua_remove(L, classIndex);
}
