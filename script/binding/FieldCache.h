#pragma once
// Values of fields that scripts read through "data" proxies, kept in Lua so
// that reading a field again costs a table lookup instead of a call into
// native code.
//
// A proxy whose field was read once gets a cache table of its own as its
// "__index" (holding "__self" and the values read since), whose own
// "__index" reads the native object. Only numbers, flags and texts are kept:
// point and rectangle fields give a new table every time. Native code may
// change any object whenever it runs, so every cached value is forgotten
// when control comes back to Lua from native code: after a bound function
// or a class constructor returns, before native code calls into Lua
// (LuaManager::Pcall), after a field write, and when an object goes.
#include <cstddef>

struct lua_State;

namespace tarn::script {

// How many values the caches hold now.
size_t& CachedFieldCount();

void ForgetCachedFields(lua_State* L);
inline void InvalidateFieldCaches(lua_State* L) {
    if (CachedFieldCount() != 0)
        ForgetCachedFields(L);
}

// Stores the value on top (left there) in the cache table at `cache` under
// the key at `key`, and remembers the entry.
void CacheFieldValue(lua_State* L, int cache, int key);

// The Lua state is gone, and its caches with it.
void ResetFieldCaches();

}  // namespace tarn::script
