#pragma once
// Calling a hook stored in an object's table, as the bootstrap function
// "CallFromField" does (__REFS[state][object][field](object, ...)), at the
// cost of one Lua call: native code calls a hook for every object every
// frame. A dispatcher made once per Lua state does the lookups inside the
// Lua VM while the global "CallFromField" is still the bootstrap's own; once
// a script has put something else there, every call goes through that
// instead, and where the bootstrap function would answer with a message (no
// table for the state) it is the bootstrap function that answers.
#include <lua.hpp>

#include <string_view>

namespace tarn::script {

struct FieldCall {
    // Answered without a call (code holds the result code), or the
    // dispatcher and its first three arguments (state, object, field) are
    // pushed above the message handler at `handler`.
    bool answered = false;
    int code = 0;
    int handler = 0;
};

// `extra` is the number of arguments the caller pushes after the field.
FieldCall BeginFieldCall(lua_State* L, lua_Number stateKey, std::string_view field, const void* object, int extra);
// After the extra arguments: the protected call with one result turned into
// a result code (as FinishCodedCall; -2 also when there is no global
// "CallFromField" function), the stack as before the call.
int EndFieldCall(lua_State* L, const FieldCall& call, int extra);

}  // namespace tarn::script
