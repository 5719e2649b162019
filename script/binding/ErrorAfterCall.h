#pragma once
// The Lua error a bound function or constructor leaves to be raised once it
// has returned (LuaCaller::Base, LuaCaller::BaseEmpty and class
// constructors raise it, through FinishNativeCall), where no native frame
// is left to jump over.
#include <lua.hpp>

#include <string>

#include "script/runtime/Protected.h"

namespace tarn::script {

// A text that lives as long as the program (a literal).
void RaiseAfterCall(const char* message);
// A text of its own, copied.
void RaiseAfterCall(const std::string& message);
// The error value on top of the stack, popped: an error Protect caught
// while the call made its results.
void KeepErrorForCallEnd(lua_State* L);

// Pushes the one value the body pushes, made in a protected call by native
// code that Lua called while that code holds something of its own (see
// script/runtime/Protected.h); the `nargs` values on top are handed to the
// body. When a Lua error ends the body, nil stands in the value's place and
// the error is raised once the call has returned.
void PushForCall(lua_State* L, const ProtectedBody& body, int nargs = 0);

// Whether an error waits to be raised: read after every bound call.
namespace detail {
inline bool errorWaitsAfterCall = false;
}
inline bool HasErrorAfterCall() {
    return detail::errorWaitsAfterCall;
}
// Forgets an error left by native code that ran outside any bound call:
// it is no later call's.
void DropErrorAfterCall(lua_State* L);
// Raises the waiting error; does not return. A text is taken out before it
// is made a Lua string, so nothing Lua runs meanwhile (a finalizer calling
// bound functions) can change it; a finalizer's error while it is made is
// reported, and the text raised all the same.
int RaiseErrorAfterCall(lua_State* L);

}  // namespace tarn::script
