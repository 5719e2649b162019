#pragma once
#include <lua.hpp>

// The one way native code enters Lua: a protected call whose errors carry a
// traceback and the name of the function being called, so that a broken
// script is logged and play goes on.
class LuaManager {
public:
    // Expects the function and its arguments on top of the shared state's
    // stack. On success the results replace them (nresults -1 keeps all);
    // on failure the error value is left on top for the caller to remove.
    static bool Pcall(int nargs, int nresults);
    // The message handler placed under the called function: the message
    // followed by Lua's stack traceback.
    static int TracebackHandler(lua_State* L);
    // Logs a failed call's message with the name of the function called.
    static void ReportError(const char* message);
};
