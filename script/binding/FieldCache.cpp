#include "script/binding/FieldCache.h"

#include <lua.hpp>

namespace tarn::script {

namespace {
// Registry key of the list of cached entries: cache table and key, in turns.
const char kEntriesKey = 0;

void PushEntries(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kEntriesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kEntriesKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}
}  // namespace

size_t& CachedFieldCount() {
    static size_t count = 0;
    return count;
}

void ForgetCachedFields(lua_State* L) {
    size_t& count = CachedFieldCount();
    const int top = lua_gettop(L);
    // Native code forgets whenever it returns to Lua: the list is only read
    // here, never made (see script/runtime/Protected.h).
    lua_pushlightuserdata(L, const_cast<char*>(&kEntriesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        count = 0;
        lua_settop(L, top);
        return;
    }
    const int entries = top + 1;
    for (size_t i = 0; i < count; ++i) {
        const int at = static_cast<int>(2 * i + 1);
        lua_rawgeti(L, entries, at);
        lua_rawgeti(L, entries, at + 1);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_rawseti(L, entries, at);
        lua_pushnil(L);
        lua_rawseti(L, entries, at + 1);
    }
    count = 0;
    lua_settop(L, top);
}

void CacheFieldValue(lua_State* L, int cache, int key) {
    const int top = lua_gettop(L);
    // The list first (made on first use): a value kept in a cache is
    // always in the list, or it would never be forgotten.
    PushEntries(L);
    lua_pushvalue(L, key);
    lua_pushvalue(L, top);
    lua_rawset(L, cache);
    size_t& count = CachedFieldCount();
    const int at = static_cast<int>(2 * count + 1);
    lua_pushvalue(L, cache);
    lua_rawseti(L, -2, at);
    lua_pushvalue(L, key);
    lua_rawseti(L, -2, at + 1);
    ++count;
    lua_settop(L, top);
}

void ResetFieldCaches() {
    CachedFieldCount() = 0;
}

}  // namespace tarn::script
