/*
 * Stores native runner functions and key strings in the Lua registry, then runs native callables
 * inside protected Lua calls. PrepareLuaState fills the registry through lua_cpcall and logs any
 * failure. When the runner or a key string is missing, PushKey and Protect fill the registry
 * themselves at that point. Protect passes the callable's address to RunProtectedBody as light
 * userdata, so the callable is never copied into Lua.
 */
#include "script/runtime/Protected.h"

#include "script/runtime/LuaManager.h"
#include "script/runtime/RegistrySlots.h"

namespace tarn::script {

namespace {

// PushKey indexes this array by the Key value, so its order must follow the enum; the
// static_assert checks only the count, not the order.
constexpr const char* kKeyTexts[] = {"__self", "type", "__REFS", "__index", "id", "data", "x", "y", "z", "w", "h", "r", "g", "b", "a"};
static_assert(sizeof(kKeyTexts) / sizeof(kKeyTexts[0]) == static_cast<size_t>(Key::Count));

int RunProtectedBody(lua_State* L) {
    const auto* body = static_cast<const ProtectedBody*>(lua_touserdata(L, 1));
    lua_remove(L, 1);
    const int handed = lua_gettop(L);
    (*body)(L);
    const int pushed = lua_gettop(L) - handed;
    return pushed > 0 ? pushed : 0;
}

// Runs as the body of lua_cpcall, so an allocation error here unwinds to that call rather than to
// native code. Key k is stored at kKeys + k.
int MakeRegistryValues(lua_State* L) {
    lua_pushcfunction(L, RunProtectedBody);
    lua_rawseti(L, LUA_REGISTRYINDEX, slots::kProtectedRunner);
    lua_pushcfunction(L, LuaManager::CallRunner);
    lua_rawseti(L, LUA_REGISTRYINDEX, slots::kCallRunner);
    lua_pushcfunction(L, LuaManager::TracebackHandler);
    lua_rawseti(L, LUA_REGISTRYINDEX, slots::kCallHandler);
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
        lua_pushstring(L, kKeyTexts[key]);
        lua_rawseti(L, LUA_REGISTRYINDEX, slots::kKeys + key);
    }
    return 0;
}

// In a protected call of its own: making them may run the collector. False
// with the error value pushed when that failed.
bool MakeOnFirstUse(lua_State* L) {
    return lua_cpcall(L, MakeRegistryValues, nullptr) == 0;
}

}  // namespace

// On failure the error is logged and popped, which leaves the stack as it was. A later PushKey or
// Protect that finds a value missing tries again.
void PrepareLuaState(lua_State* L) {
    if (!MakeOnFirstUse(L)) {
        LuaManager::ReportErrorValue(L, -1);
        lua_pop(L, 1);
    }
}

void PushKey(lua_State* L, Key key) {
    const int slot = slots::kKeys + static_cast<int>(key);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    // Fast path: a raw read of an integer registry slot that already holds the string.
    if (__builtin_expect(lua_type(L, -1) == LUA_TSTRING, 1))
        return;
    lua_pop(L, 1);
    PrepareLuaState(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    if (lua_type(L, -1) == LUA_TSTRING)
        return;
    // Only when the state could not be prepared.
    lua_pop(L, 1);
    // Pushing a new string here may run the collector; this happens only after preparation has
    // failed.
    lua_pushstring(L, kKeyTexts[static_cast<int>(key)]);
}

bool Protect(lua_State* L, const ProtectedBody& body, int nargs) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slots::kProtectedRunner);
    if (__builtin_expect(lua_type(L, -1) != LUA_TFUNCTION, 0)) {
        lua_pop(L, 1);
        if (!MakeOnFirstUse(L)) {
            // The error stands in place of the values handed over.
            lua_insert(L, -(nargs + 1));
            lua_pop(L, nargs);
            return false;
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, slots::kProtectedRunner);
    }
    // With nargs 2, the stack a b runner becomes runner a b, then runner a b body, then runner
    // body a b. The body pointer thus lands at index 1 of the runner's frame. The const_cast is
    // only for the void* that light userdata takes; the runner casts it back to const.
    lua_insert(L, -(nargs + 1));
    lua_pushlightuserdata(L, const_cast<ProtectedBody*>(&body));
    lua_insert(L, -(nargs + 1));
    // The runner receives nargs + 1 arguments, counting the body pointer. An error handler of 0
    // leaves the plain error value, with no traceback.
    return lua_pcall(L, nargs + 1, LUA_MULTRET, 0) == 0;
}

}  // namespace tarn::script
