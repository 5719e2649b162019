#pragma once
// Native code calling Lua: global functions by name, hooks stored in an
// object's table, and script files. Every caller leaves the Lua stack as it
// found it and answers a small result code:
//   -1 the global is not a function (CallLuaGlobal only)
//   -2 no Lua state, or the call failed (the error is logged)
//   -3 the call returned nil
//   0 / 1 the Lua truth of the first result (0 counts as true in Lua).
#include <lua.hpp>

#include <string>
#include <string_view>

#include "script/runtime/FieldCall.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/ScriptRecords.h"

class LuaCaller {
public:
    // Compiles a script file (relative paths lie in the base folder) under
    // the name given and leaves the chunk on the stack; false with nothing
    // pushed on failure.
    static bool LoadFile(const std::string& path);

    // The native functions behind every bound closure: BaseEmpty for free
    // functions and class constructors, Base for methods (it pushes the
    // "__self" of argument 1 for the wrapper to take the object from).
    static int BaseEmpty(lua_State* L);
    static int Base(lua_State* L);
};

namespace tarn::script {
// The protected call with one result, turned into a result code; the stack
// is as before.
int CodedCall(const LuaManager::Pusher& push);
// The key of the state on top of the game's stack, 0 when there is none.
lua_Number CurrentStateKey();
}  // namespace tarn::script

namespace tarn::script {
// What a call of the global `name` pushes inside its protected call: the
// global, then the arguments; -1 when the global is not a function. It
// refers to the caller's name and arguments, which outlive the call.
template <typename... Args>
auto GlobalCallPusher(const std::string& name, const Args&... args) {
    return [&name, &args...](lua_State* L) -> int {
        lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
        if (!lua_isfunction(L, -1))
            return -1;
        SetCurrentFunctionName(name);
        return PushLuaArgs(L, args...);
    };
}
}  // namespace tarn::script

// Calls the global function `name` with the arguments and one result. The
// global is read, and the arguments made, inside the protected call.
template <typename... Args>
int CallLuaGlobal(const std::string& name, const Args&... args) {
    if (!SharedLuaState())
        return -2;
    auto push = tarn::script::GlobalCallPusher(name, args...);
    return tarn::script::CodedCall(push);
}

// Calls the hook `field` of the object's table in the registry of the state
// keyed `stateKey` (__REFS[stateKey][object]), through the bootstrap
// function "CallFromField": the hook gets (self, args...). A missing object
// table or hook answers 0. Hooks are called for every object every frame,
// mostly by literal names: the name is only viewed, never copied into a
// string of its own.
template <typename... Args>
int CallFromFieldIn(lua_Number stateKey, std::string_view field, const void* object, const Args&... args) {
    lua_State* L = SharedLuaState();
    if (!L)
        return -2;
    // Through a dispatcher that looks the hook up in the Lua VM while
    // "CallFromField" is the bootstrap's own (script/runtime/FieldCall.h).
    constexpr int extra = static_cast<int>(sizeof...(Args));
    if constexpr ((IsPlainLuaArg<Args>::value && ...)) {
        const tarn::script::FieldCall call = tarn::script::BeginPlainFieldCall(L, stateKey, field, object, extra);
        if (call.ready) {
            PushLuaArgs(L, args...);
            return tarn::script::EndFieldCall(L, call, extra);
        }
    }
    auto pushExtra = [&](lua_State* L) { return PushLuaArgs(L, args...); };
    return tarn::script::ProtectedFieldCall(L, stateKey, field, object, extra, pushExtra);
}

// The same in the registry of the state on top of the stack, where the
// hooks of objects are kept.
template <typename... Args>
int CallFromField(std::string_view field, const void* object, const Args&... args) {
    return CallFromFieldIn(tarn::script::CurrentStateKey(), field, object, args...);
}

// Calls a global for its effect only, keeping no result: the game's state
// hooks "MakeState" and "ClearInstances". False when the global is not a
// function, there is no state, or the call failed (logged).
template <typename... Args>
bool RunLuaGlobal(const std::string& name, const Args&... args) {
    if (!SharedLuaState())
        return false;
    auto push = tarn::script::GlobalCallPusher(name, args...);
    return LuaManager::Call(push, 0) == LuaManager::Outcome::Called;
}
