#pragma once
#include <lua.hpp>

// Owns the one Lua state of the process: starts it during Game::init with
// the bootstrap chunk, the object registry __REFS, g_schedule, the script
// API's registrations and g_console, runs "lua/main.lua", and closes it
// during Game::Close.
class LuaInterface {
public:
    static LuaInterface& GetInstance();

    void Startup();
    void Close();
    lua_State* GetState() const { return state; }

    LuaInterface(const LuaInterface&) = delete;
    LuaInterface& operator=(const LuaInterface&) = delete;

private:
    LuaInterface() = default;
    // A program that never reached Game::Close still closes Lua once.
    ~LuaInterface();

    void MakeSchedule();
    void MakeConsole();
    void RunMainScript();

    lua_State* state = nullptr;
};
