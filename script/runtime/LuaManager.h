#pragma once
#include <lua.hpp>

#include <string>

#include "script/runtime/Protected.h"

// The one way native code enters Lua: a protected call whose errors carry a
// traceback and the name of the function being called, so that a broken
// script is logged and play goes on.
class LuaManager {
public:
    // Pushes the function to call and its arguments; answers how many
    // arguments, or -1 when there is nothing to call.
    using Pusher = tarn::script::StackFunction<int>;
    enum class Outcome { Called, Failed, NotCalled };

    // Calls into Lua with the pushing inside the protected call too, so
    // that an error while the arguments are made (a script's finalizer, see
    // script/runtime/Protected.h) is this call's error. Called: the
    // results are on the stack (nresults -1 keeps all). Failed: logged,
    // nothing left. NotCalled: `push` found nothing to call; nothing left.
    static Outcome Call(const Pusher& push, int nresults);
    // Expects the function and its arguments on top of the shared state's
    // stack, pushed without making anything in Lua (values kept in the
    // registry, numbers). On success the results replace them (nresults
    // -1 keeps all); on failure the error value is left on top for the
    // caller to remove.
    static bool Pcall(int nargs, int nresults);
    // The message handler placed under the called function: the message
    // followed by Lua's stack traceback.
    static int TracebackHandler(lua_State* L);
    // What Call runs in protected mode.
    static int CallRunner(lua_State* L);
    // Logs a failed call's message with the name of the function called.
    static void ReportError(const char* message);
    // The same for the error value at the index, read without making
    // anything in Lua; a script's os.exit is no error and is not logged.
    static void ReportErrorValue(lua_State* L, int index);
    // The text of an error value, read without making anything in Lua: a
    // string, a number written as Lua writes it, else empty.
    static std::string ErrorText(lua_State* L, int index);
};
