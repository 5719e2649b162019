#include "script/runtime/ScriptExit.h"

#include <cstdlib>

#include "engine/core/Game.h"
#include "engine/log/Console.h"

namespace {

// Its address is the mark.
const char exitMark = 0;

// os.exit([status]): the status as Lua 5.1 reads it, a number that defaults
// to success.
int ScriptExit(lua_State* L) {
    const int status = luaL_optint(L, 1, EXIT_SUCCESS);
    Game& game = Game::Engine();
    if (!game.ExitRequested())
        Console::GetInstance(true).PrintLine(Format("[os.exit] The program ends with status %d", status));
    game.RequestExit(status);
    lua_pushlightuserdata(L, const_cast<char*>(&exitMark));
    return lua_error(L);
}

}  // namespace

void InstallScriptExit(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, "os");
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, ScriptExit);
        lua_setfield(L, -2, "exit");
    }
    lua_pop(L, 1);
}

bool IsExitMark(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TLIGHTUSERDATA && lua_touserdata(L, index) == &exitMark;
}
