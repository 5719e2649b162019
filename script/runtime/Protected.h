#pragma once
// Lua 5.1 runs a userdata's "__gc" unprotected: an error a script's
// finalizer raises comes out of whatever allocation ran the collector, and a
// Lua error is a long jump that runs no destructor and finishes nothing on
// its way. So native code keeps to one rule: a Lua error never leaves a
// native frame that still has something to do (an object to give a table
// or to delete, a count to settle, memory to give back, the rest of a
// frame to run).
//
//  - Native code enters Lua only through protected calls that also do the
//    pushing (LuaManager::Call and the callers built on it): an error while
//    the arguments are made is the call's error, logged like any other.
//  - Native code that Lua called makes what it hands back inside Protect
//    when it holds something of its own meanwhile (a bound function its
//    arguments and result, a constructor its new object); an error there
//    is kept and raised once the call has returned (KeepErrorForCallEnd).
//    Code that holds nothing and has nothing left to do (the read of a
//    field of an object's "data") lets the error pass: the script's call
//    fails, as it would at an allocation in the script's own code.
//  - Everywhere else native code uses only what never runs the collector:
//    reading values, raw gets and sets, numbers, flags and light userdata,
//    and the keys kept in the registry (PushKey) in place of new strings.
//    Making a string, a table, a userdata or a closure, and running any Lua
//    code, may run the collector.
#include <lua.hpp>

namespace tarn::script {

// Strings native code looks tables up by, made once per Lua state and kept
// in its registry: pushing one of them runs no collector.
enum class Key : int {
    Self,   // "__self"
    Type,   // "type"
    Refs,   // "__REFS"
    Index,  // "__index"
    Id,     // "id"
    Data,   // "data"
    X,
    Y,
    Z,
    W,
    H,
    R,
    G,
    B,
    A,
    Count,
};
void PushKey(lua_State* L, Key key);
// Pushes t[key] of the table at `index`, raw.
inline void RawGetKey(lua_State* L, int index, Key key) {
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    PushKey(L, key);
    lua_rawget(L, index);
}

// Sets t[key] = the value on top (popped) in the table at `index`, raw.
inline void RawSetKey(lua_State* L, int index, Key key) {
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(L) + index + 1;
    PushKey(L, key);
    lua_insert(L, -2);
    lua_rawset(L, index);
}

// A callable of the caller's, seen through a pointer: what a protected call
// runs. It owns nothing itself (what it uses lives in the caller's frame):
// an error ends it where it stands.
template <typename R>
class StackFunction {
public:
    template <typename F>
    StackFunction(F& function)
        : target(&function), call([](void* f, lua_State* L) -> R { return (*static_cast<F*>(f))(L); }) {}
    R operator()(lua_State* L) const { return call(target, L); }

private:
    void* target;
    R (*call)(void*, lua_State*);
};
using ProtectedBody = StackFunction<void>;

// Runs the body inside a protected call. The `nargs` values on top of the
// stack are handed over: the body finds them at 1..nargs of its own stack
// (it leaves them there). True when the body ran to its end: what it pushed
// stands in their place. False when a Lua error ended it: the error value
// does.
bool Protect(lua_State* L, const ProtectedBody& body, int nargs = 0);

// Makes what native code keeps in a new Lua state's registry (the keys, the
// runner of Protect); the start of the script runtime calls it before any
// script runs. A state without them makes them on first use.
void PrepareLuaState(lua_State* L);

}  // namespace tarn::script
