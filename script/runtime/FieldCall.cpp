#include "script/runtime/FieldCall.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/binding/FieldCache.h"
#include "script/binding/ObjectTables.h"
#include "script/runtime/BootstrapChunks.h"
#include "script/runtime/LuaArgs.h"
#include "script/binding/ErrorAfterCall.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/Protected.h"
#include "script/runtime/RegistrySlots.h"
#include "script/runtime/ScriptExit.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

namespace {

constexpr int kHandlerSlot = slots::kHookHandler;
constexpr int kMostFixed = slots::kHookMostFixed;
constexpr int kDispatcherSlot = slots::kHookDispatchers;
constexpr int kMissingSlot = slots::kHookMissing;

// The line of the bootstrap text on which "CallFromField" is defined.
int BootstrapDefinitionLine() {
    static const int line = [] {
        const char* at = std::strstr(kBootstrapChunk, "function CallFromField(");
        int count = 1;
        for (const char* c = kBootstrapChunk; at && c < at; ++c)
            count += *c == '\n';
        return at ? count : -1;
    }();
    return line;
}

// Whether the value on top is the bootstrap's "CallFromField" (left there).
bool IsBootstrapFunction(lua_State* L) {
    if (!lua_isfunction(L, -1))
        return false;
    lua_Debug info;
    lua_pushvalue(L, -1);
    if (!lua_getinfo(L, ">S", &info))
        return false;
    return info.source && std::strcmp(info.source, kBootstrapChunk) == 0 &&
           info.linedefined == BootstrapDefinitionLine();
}

// One dispatcher's source: called with (state, object, field, args...) it
// does what the bootstrap function would, inside the Lua VM where a table
// lookup costs a few instructions. `params` names the extra arguments.
std::string DispatcherSource(const std::string& params) {
    const std::string tail = params.empty() ? "" : ", " + params;
    return "local bootstrap, missing = ...\n"
           "return function(state, index, str" + tail + ")\n"
           "  local through = CallFromField\n"
           "  if bootstrap == nil or through ~= bootstrap then\n"
           "    if type(through) ~= 'function' then return missing end\n"
           "    return through(state, index, str" + tail + ")\n"
           "  end\n"
           "  local objects = __REFS[state]\n"
           "  if objects == nil then return bootstrap(state, index, str" + tail + ") end\n"
           "  local obj = objects[index]\n"
           "  if obj ~= nil then\n"
           "    local hook = obj[str]\n"
           "    if hook ~= nil then return hook(obj" + tail + ") end\n"
           "  end\n"
           "  return false\n"
           "end\n";
}

// The dispatchers' sources, for 0 to kMostFixed extra arguments and for
// more: made once for the process, outside any call into Lua.
const std::string& DispatcherSourceFor(int count) {
    static const auto sources = [] {
        std::vector<std::string> made;
        std::string params;
        for (int n = 0; n <= kMostFixed + 1; ++n) {
            made.push_back(DispatcherSource(n > kMostFixed ? "..." : params));
            params += (params.empty() ? "a" : ", a") + std::to_string(n + 1);
        }
        return made;
    }();
    return sources[static_cast<size_t>(count)];
}

// Makes the marker, the dispatchers and the handler in this Lua state's
// registry, the handler last: where it is, the rest is too. The bootstrap
// function is the one in the global now, when it is the bootstrap's own:
// otherwise every call goes through the global. Runs protected: what it
// makes may run the collector, and reading the global may run a script's
// metamethod.
void MakeDispatchers(lua_State* L) {
    const int top = lua_gettop(L);
    lua_newtable(L);
    lua_rawseti(L, LUA_REGISTRYINDEX, kMissingSlot);
    lua_getfield(L, LUA_GLOBALSINDEX, "CallFromField");
    if (!IsBootstrapFunction(L)) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    const int bootstrap = lua_gettop(L);
    for (int count = 0; count <= kMostFixed + 1; ++count) {
        const std::string& source = DispatcherSourceFor(count);
        if (luaL_loadbuffer(L, source.data(), source.size(), "=CallFromField") != 0) {
            lua_settop(L, top);
            return;
        }
        lua_pushvalue(L, bootstrap);
        lua_rawgeti(L, LUA_REGISTRYINDEX, kMissingSlot);
        lua_call(L, 2, 1);
        lua_rawseti(L, LUA_REGISTRYINDEX, kDispatcherSlot + count);
    }
    lua_pushcfunction(L, LuaManager::TracebackHandler);
    lua_rawseti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    lua_settop(L, top);
}

// Whether the dispatchers are there, made first when they are not.
bool HasDispatchers(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    const bool made = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 1);
    if (made)
        return true;
    DispatcherSourceFor(0);  // the sources are made out here, in native code alone
    auto make = [](lua_State* L) { MakeDispatchers(L); };
    if (!Protect(L, make)) {
        LuaManager::ReportErrorValue(L, -1);
        lua_pop(L, 1);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    const bool madeNow = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 1);
    return madeNow;
}

// Hook names made into Lua strings once and kept in the registry, so that
// a call with plain arguments makes nothing in Lua before its protected
// call. Names are few (one per hook); past kMostHookNames none is kept.
constexpr int kMostHookNames = 64;
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
std::unordered_map<std::string, int, NameHash, std::equal_to<>>& HookNames() {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> names;
    return names;
}

// The place of a name kept, found by the address of the text it was asked
// by last: hooks are called by literal names, whose texts stay where they
// are. What is found is checked against the name kept there.
struct RecentName {
    const char* text = nullptr;
    size_t size = 0;
    int place = 0;
};
constexpr size_t kRecentNames = 32;
RecentName& RecentNameOf(const char* text) {
    static RecentName recent[kRecentNames];
    return recent[(reinterpret_cast<uintptr_t>(text) >> 3) % kRecentNames];
}

// Pushes the name kept for the hook when this state has it; nothing and
// false otherwise.
bool PushKeptHookName(lua_State* L, std::string_view field) {
    RecentName& recent = RecentNameOf(field.data());
    int place = recent.place;
    if (recent.text != field.data() || recent.size != field.size()) {
        const auto& names = HookNames();
        const auto it = names.find(field);
        if (it == names.end())
            return false;
        place = it->second;
        recent = RecentName{field.data(), field.size(), place};
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, slots::kHookNames + place);
    size_t length = 0;
    const char* kept = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : nullptr;
    if (kept && length == field.size() && std::memcmp(kept, field.data(), length) == 0)
        return true;
    lua_pop(L, 1);
    return false;
}

// Pushes the hook's name, made (and kept when there is room) when this
// state has none yet. Only inside a protected call.
void PushHookName(lua_State* L, std::string_view field) {
    if (PushKeptHookName(L, field))
        return;
    lua_pushlstring(L, field.data(), field.size());
    auto& names = HookNames();
    auto it = names.find(field);
    if (it == names.end()) {
        if (names.size() >= kMostHookNames)
            return;
        it = names.emplace(std::string(field), static_cast<int>(names.size())).first;
    }
    RecentNameOf(field.data()) = RecentName{field.data(), field.size(), it->second};
    lua_pushvalue(L, -1);
    lua_rawseti(L, LUA_REGISTRYINDEX, slots::kHookNames + it->second);
}

int DispatcherSlot(int extra) {
    return kDispatcherSlot + (extra > kMostFixed ? kMostFixed + 1 : extra);
}

}  // namespace

FieldCall BeginPlainFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object,
                              int extra) {
    FieldCall call;
    lua_rawgeti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return call;
    }
    call.handler = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, DispatcherSlot(extra));
    lua_pushnumber(L, stateKey);
    lua_pushnumber(L, AddressNumber(object));
    if (!PushKeptHookName(L, field)) {
        lua_settop(L, call.handler - 1);
        return call;
    }
    SetCurrentFunctionName(field);
    // Native code ran since Lua last did: field values read before may be
    // stale; an error left by native code outside any bound call is not
    // this call's.
    InvalidateFieldCaches(L);
    DropErrorAfterCall(L);
    call.ready = true;
    return call;
}

int EndFieldCall(lua_State* L, const FieldCall& call, int extra) {
    int code = -2;
    if (lua_pcall(L, 3 + extra, 1, call.handler) == 0)
        code = HookResultCode(L);
    else
        LuaManager::ReportErrorValue(L, -1);
    lua_settop(L, call.handler - 1);
    return code;
}

int ProtectedFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object, int extra,
                       const LuaManager::Pusher& pushExtra) {
    if (!HasDispatchers(L))
        return -2;
    auto push = [&](lua_State* L) -> int {
        lua_rawgeti(L, LUA_REGISTRYINDEX, DispatcherSlot(extra));
        SetCurrentFunctionName(field);
        lua_pushnumber(L, stateKey);
        lua_pushnumber(L, AddressNumber(object));
        PushHookName(L, field);
        return 3 + pushExtra(L);
    };
    if (LuaManager::Call(push, 1) != LuaManager::Outcome::Called)
        return -2;
    const int code = HookResultCode(L);
    lua_pop(L, 1);
    return code;
}

int HookResultCode(lua_State* L) {
    switch (lua_type(L, -1)) {
    case LUA_TNIL: return -3;
    case LUA_TBOOLEAN: return lua_toboolean(L, -1) ? 1 : 0;
    case LUA_TTABLE: {
        // The dispatcher's marker: no "CallFromField" to call.
        lua_rawgeti(L, LUA_REGISTRYINDEX, kMissingSlot);
        const bool missing = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 1);
        return missing ? -2 : 1;
    }
    default: return 1;
    }
}

}  // namespace tarn::script
