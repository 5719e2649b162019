#pragma once
// Calling a hook stored in an object's table, as the bootstrap function
// "CallFromField" does (__REFS[state][object][field](object, ...)), at the
// cost of one Lua call: native code calls a hook for every object every
// frame. A dispatcher made once per Lua state does the lookups inside the
// Lua VM while the global "CallFromField" is still the bootstrap's own; once
// a script has put something else there, every call goes through that
// instead, and where the bootstrap function would answer with a message (no
// table for the state) it is the bootstrap function that answers.
//
// Nothing is made in Lua outside the protected call (see
// script/runtime/Protected.h): a call whose extra arguments are plain values
// and whose hook name this state has made before pushes only values the
// registry keeps and numbers; any other call does its pushing inside the
// protected call.
#include <lua.hpp>

#include <string_view>

#include "script/runtime/LuaManager.h"

namespace tarn::script {

struct FieldCall {
    // The dispatcher and its first three arguments (state, object, field)
    // are pushed above the message handler at `handler`; when not ready,
    // nothing is pushed and the call goes the protected way.
    bool ready = false;
    int handler = 0;
};

// `extra` is the number of plain values the caller pushes after the field.
FieldCall BeginPlainFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object,
                              int extra);
// After the extra arguments: the protected call with one result turned into
// a result code (as LuaCaller.h says; -2 also when there is no global
// "CallFromField" function), the stack as before the call.
int EndFieldCall(lua_State* L, const FieldCall& call, int extra);
// The whole call, the pushing of `extra` arguments by `pushExtra` included,
// inside the protected call.
int ProtectedFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object, int extra,
                       const LuaManager::Pusher& pushExtra);
// The result code of the hook's result on top of the stack (left there).
int HookResultCode(lua_State* L);

}  // namespace tarn::script
