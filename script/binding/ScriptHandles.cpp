#include "script/binding/ScriptHandles.h"

#include <lua.hpp>

#include <vector>

#include "script/binding/FieldCache.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

namespace {

// Registry keys. The handles of an object are kept in a set of its own, a
// table with weak keys (a handle in it still goes when no script holds
// it), found under the object's address in a table with weak values. The
// set is the environment of each of its handles, so it lasts exactly as
// long as one of them does; and that includes a handle whose finalizer is
// still to run. Lua drops such a handle from tables with weak values the
// moment it finds it unreachable, but the collection may end before its
// finalizer runs (another finalizer's error cuts it short, see
// script/runtime/Protected.h), and the object may go meanwhile: through
// its set the object's end still finds it.
const char kSetsKey = 0;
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
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -2);
    }
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the registry table under the key; false, with nothing pushed, when
// there is none (nothing was recorded there): makes nothing.
bool PushRecordedTable(lua_State* L, const char* key) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void Clear(SelfHandle* handle, const void* object) {
    if (handle && handle->object == object)
        handle->object = nullptr;
}

}  // namespace

// Never destroyed: engine objects may still go (and ask) while the
// process's statics are torn down.
std::unordered_set<const void*>& HandledAddresses() {
    static auto& addresses = *new std::unordered_set<const void*>();
    return addresses;
}

namespace {
std::vector<ReferenceForgetter>& ReferenceForgetters() {
    static auto& forgetters = *new std::vector<ReferenceForgetter>();
    return forgetters;
}
}  // namespace

void AddReferenceForgetter(ReferenceForgetter forgetter) {
    ReferenceForgetters().push_back(forgetter);
}

void ForgetReferencesOf(const void* object) {
    for (ReferenceForgetter forget : ReferenceForgetters())
        forget(object);
}

void InstallDeletedObjectHook() {
    ScriptTracked::SetDeletedHook(ForgetScriptObject);
}

void RemoveDeletedObjectHook() {
    ScriptTracked::SetDeletedHook(nullptr);
}

// Everything the handle's record needs is made before the handle: from the
// moment it exists until it is recorded nothing more is made, so no Lua
// error (a finalizer's, see script/runtime/Protected.h) can leave a handle
// that the object's end would not clear.
void PushSelfHandle(lua_State* L, void* object, const void* family) {
    if (!object) {
        auto* handle = static_cast<SelfHandle*>(lua_newuserdata(L, sizeof(SelfHandle)));
        handle->object = nullptr;
        handle->family = family;
        return;
    }
    const int top = lua_gettop(L);
    const int sets = top + 1;
    const int set = top + 2;
    const int ud = top + 3;
    const lua_Number address = AddressNumber(object);
    PushRegistryTable(L, &kSetsKey, "v");
    lua_pushnumber(L, address);
    lua_rawget(L, sets);
    const bool newSet = !lua_istable(L, set);
    if (newSet) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        PushRegistryTable(L, &kWeakKeysKey, "k");
        lua_setmetatable(L, set);
    }
    auto* handle = static_cast<SelfHandle*>(lua_newuserdata(L, sizeof(SelfHandle)));
    handle->object = object;
    handle->family = family;
    HandledAddresses().insert(object);
    if (newSet) {
        lua_pushnumber(L, address);
        lua_pushvalue(L, set);
        lua_rawset(L, sets);
    }
    lua_pushvalue(L, ud);
    lua_pushboolean(L, 1);
    lua_rawset(L, set);
    lua_pushvalue(L, set);
    lua_setfenv(L, ud);
    lua_replace(L, sets);
    lua_settop(L, sets);
}

SelfHandle* HandleAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(SelfHandle))
        return nullptr;
    return static_cast<SelfHandle*>(lua_touserdata(L, index));
}

// Native code deletes objects anywhere: this makes nothing in Lua (see
// script/runtime/Protected.h).
void ClearHandlesOf(const void* object) {
    lua_State* L = SharedLuaState();
    if (!L)
        return;
    const int top = lua_gettop(L);
    if (PushRecordedTable(L, &kSetsKey)) {
        const lua_Number address = AddressNumber(object);
        lua_pushnumber(L, address);
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                lua_pop(L, 1);
                Clear(static_cast<SelfHandle*>(lua_touserdata(L, -1)), object);
            }
            lua_pushnumber(L, address);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
    }
    lua_settop(L, top);
    // What scripts read of the object is gone with it.
    InvalidateFieldCaches(L);
}

void ResetScriptHandles() {
    HandledAddresses().clear();
    ResetFieldCaches();
}

}  // namespace tarn::script
