#include "script/binding/ScriptHandles.h"

#include <lua.hpp>

#include <vector>

#include "script/binding/FieldCache.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

namespace {

// Registry keys. Most objects have one live handle: it is kept under the
// object's address in a table with weak values, which costs no allocation
// of its own. An object that gets a second handle moves to a table of its
// own, a set of handles with weak keys.
const char kSingleKey = 0;
const char kManyKey = 0;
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

// Adds the handle at `ud` to the set at the top of the stack.
void AddToSet(lua_State* L, int ud) {
    lua_pushvalue(L, ud);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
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

void ForgetScriptObject(const void* address) {
    ForgetScriptHandles(address);
    for (ReferenceForgetter forget : ReferenceForgetters())
        forget(address);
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
    const int many = top + 1;
    const int single = top + 2;
    const int set = top + 3;  // the object's set, or nil
    const int kept = top + 4;  // the handle kept so far, or nil
    const lua_Number address = AddressNumber(object);
    PushRegistryTable(L, &kManyKey, nullptr);
    PushRegistryTable(L, &kSingleKey, "v");
    lua_pushnumber(L, address);
    lua_rawget(L, many);
    if (lua_istable(L, set)) {
        lua_pushnil(L);
    } else {
        lua_pop(L, 1);
        lua_pushnumber(L, address);
        lua_rawget(L, single);  // the handle kept so far, if still alive
        if (lua_isuserdata(L, -1)) {
            // A second handle: the object moves to a set of its own.
            lua_newtable(L);
            PushRegistryTable(L, &kWeakKeysKey, "k");
            lua_setmetatable(L, -2);
            lua_insert(L, set);
        } else {
            lua_pop(L, 1);
            lua_pushnil(L);
            lua_pushnil(L);
        }
    }
    auto* handle = static_cast<SelfHandle*>(lua_newuserdata(L, sizeof(SelfHandle)));
    const int ud = top + 5;
    handle->object = object;
    handle->family = family;
    HandledAddresses().insert(object);
    if (lua_istable(L, set)) {
        if (lua_isuserdata(L, kept)) {
            lua_pushvalue(L, kept);
            lua_pushboolean(L, 1);
            lua_rawset(L, set);
            lua_pushnumber(L, address);
            lua_pushvalue(L, set);
            lua_rawset(L, many);
            lua_pushnumber(L, address);
            lua_pushnil(L);
            lua_rawset(L, single);
        }
        lua_pushvalue(L, set);
        AddToSet(L, ud);
        lua_pop(L, 1);
    } else {
        lua_pushnumber(L, address);
        lua_pushvalue(L, ud);
        lua_rawset(L, single);
    }
    lua_replace(L, many);
    lua_settop(L, many);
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
    const lua_Number address = AddressNumber(object);
    if (PushRecordedTable(L, &kSingleKey)) {
        lua_pushnumber(L, address);
        lua_rawget(L, -2);
        Clear(static_cast<SelfHandle*>(lua_touserdata(L, -1)), object);
        lua_pop(L, 1);
        lua_pushnumber(L, address);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    if (!PushRecordedTable(L, &kManyKey)) {
        lua_settop(L, top);
        InvalidateFieldCaches(L);
        return;
    }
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
    lua_settop(L, top);
    // What scripts read of the object is gone with it.
    InvalidateFieldCaches(L);
}

void ResetScriptHandles() {
    HandledAddresses().clear();
    ResetFieldCaches();
}

}  // namespace tarn::script
