#include "script/runtime/FieldCall.h"

#include <cstring>
#include <string>

#include "script/binding/FieldCache.h"
#include "script/binding/ObjectTables.h"
#include "script/runtime/BootstrapChunks.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/ScriptExit.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

namespace {

// Registry slots of this module, integer keys far from those luaL_ref hands
// out: the message handler, the dispatchers for 0 to kMostFixed extra
// arguments and one for more, and the answer a dispatcher gives when there
// is no function to call.
constexpr int kSlots = 0x7461726E;
constexpr int kHandlerSlot = kSlots;
constexpr int kMostFixed = 4;
constexpr int kDispatcherSlot = kSlots + 1;
constexpr int kMissingSlot = kDispatcherSlot + kMostFixed + 2;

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

// Makes the marker, the dispatchers and the handler in this Lua state's
// registry, the handler last: where it is, the rest is too. The bootstrap
// function is the one in the global now, when it is the bootstrap's own:
// otherwise every call goes through the global.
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
    std::string params;
    for (int count = 0; count <= kMostFixed + 1; ++count) {
        const std::string source = DispatcherSource(count > kMostFixed ? "..." : params);
        if (luaL_loadbuffer(L, source.data(), source.size(), "=CallFromField") != 0) {
            lua_settop(L, top);
            return;
        }
        lua_pushvalue(L, bootstrap);
        lua_rawgeti(L, LUA_REGISTRYINDEX, kMissingSlot);
        if (lua_pcall(L, 2, 1, 0) != 0) {
            lua_settop(L, top);
            return;
        }
        lua_rawseti(L, LUA_REGISTRYINDEX, kDispatcherSlot + count);
        params += (params.empty() ? "a" : ", a") + std::to_string(count + 1);
    }
    lua_pushcfunction(L, LuaManager::TracebackHandler);
    lua_rawseti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    lua_settop(L, top);
}

}  // namespace

FieldCall BeginFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object,
                         int extra) {
    FieldCall call;
    const int slot = kDispatcherSlot + (extra > kMostFixed ? kMostFixed + 1 : extra);
    lua_rawgeti(L, LUA_REGISTRYINDEX, kHandlerSlot);
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        MakeDispatchers(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, kHandlerSlot);
        // Only when the dispatchers could not be made.
        if (lua_type(L, -1) != LUA_TFUNCTION) {
            lua_pop(L, 1);
            call.answered = true;
            call.code = -2;
            return call;
        }
    }
    call.handler = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
    SetCurrentFunctionName(field);
    // Native code ran since Lua last did: field values read before may be
    // stale; an error left by native code outside any bound call is not
    // this call's.
    InvalidateFieldCaches(L);
    TakeErrorAfterCall();
    lua_pushnumber(L, stateKey);
    lua_pushnumber(L, AddressNumber(object));
    lua_pushlstring(L, field.data(), field.size());
    return call;
}

int EndFieldCall(lua_State* L, const FieldCall& call, int extra) {
    int code = -2;
    if (lua_pcall(L, 3 + extra, 1, call.handler) == 0) {
        switch (lua_type(L, -1)) {
        case LUA_TNIL: code = -3; break;
        case LUA_TBOOLEAN: code = lua_toboolean(L, -1) ? 1 : 0; break;
        case LUA_TTABLE:
            // The dispatcher's marker: no "CallFromField" to call.
            lua_rawgeti(L, LUA_REGISTRYINDEX, kMissingSlot);
            code = lua_rawequal(L, -1, -2) ? -2 : 1;
            break;
        default: code = 1; break;
        }
    } else if (!IsExitMark(L, -1)) {
        LuaManager::ReportError(lua_tostring(L, -1));
    }
    lua_settop(L, call.handler - 1);
    return code;
}

}  // namespace tarn::script
