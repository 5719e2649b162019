#include "script/runtime/LuaInterface.h"

#include "engine/core/CrashHandler.h"
#include "engine/core/StartFlags.h"
#include "engine/log/Console.h"
#include "script/binding/Registration.h"
#include "script/binding/ScriptHandles.h"
#include "script/runtime/BootstrapChunks.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/Protected.h"
#include "script/runtime/ScriptRecords.h"
#include "script/runtime/ScriptExit.h"
#include "script/runtime/ScriptFile.h"
#include "script/runtime/ScriptRegistrars.h"

LuaInterface& LuaInterface::GetInstance() {
    static LuaInterface instance;
    return instance;
}

LuaInterface::~LuaInterface() {
    if (state)
        Close();
}

void LuaInterface::Startup() {
    state = luaL_newstate();
    if (!state) {
        ConsoleWriteText("Cannot start lua\n");
        return;
    }
    StartFlags() |= kStartLua;
    PrintTagged("LuaInterface::Startup", "Lua started.");
    SharedLuaState() = state;
    // Engine objects scripts were handed clear their tables when they go.
    tarn::script::InstallDeletedObjectHook();
    luaL_openlibs(state);
    tarn::script::PrepareLuaState(state);
    InstallScriptExit(state);
    PrintTagged("LuaInterface::Startup", "Register classes...");

    lua_newtable(state);
    lua_setfield(state, LUA_GLOBALSINDEX, "__REFS");
    luaL_loadstring(state, kBootstrapChunk);
    lua_pcall(state, 0, LUA_MULTRET, 0);
    lua_settop(state, 0);
    MakeSchedule();

    RunScriptRegistrars();

    MakeConsole();
    RunMainScript();
    ConsoleWriteText("a[lua] Lua started!\n");
}

void LuaInterface::MakeSchedule() {
    lua_newtable(state);
    lua_setfield(state, LUA_GLOBALSINDEX, "g_schedule");
    lua_getfield(state, LUA_GLOBALSINDEX, "g_schedule");
    lua_pushcclosure(state, ScheduleAddEvent, 0);
    lua_setfield(state, -2, "AddEvent");
    lua_pushcclosure(state, ScheduleLoopEvent, 0);
    lua_setfield(state, -2, "LoopEvent");
    lua_pop(state, 1);
}

// Made anew after the registrations, so scripts always find print and
// printWhere here, whatever a registrar stored under the name before.
void LuaInterface::MakeConsole() {
    CreateGlobalTable("g_console");
    RegisterEngineTableFunction("g_console", "print", [](const std::string& text) { Console::GetInstance(true).PrintLine(text); });
    RegisterEngineTableFunction("g_console", "printWhere", [] { LuaBase::PrintWhere(SharedLuaState()); });
}

void LuaInterface::RunMainScript() {
    int status = tarn::script::LoadScriptFile(state, "lua/main.lua");
    if (status == 0)
        status = lua_pcall(state, 0, LUA_MULTRET, 0);
    if (status != 0 && !IsExitMark(state, -1))
        Console::GetInstance(true).PrintLine("Lua error: " + LuaManager::ErrorText(state, -1));
    lua_settop(state, 0);
}

void LuaInterface::Close() {
    // After a crash or a break signal Lua is not run at all: its state may
    // be what failed.
    if (state && !IsAbnormalEnd()) {
        ConsoleWriteText("Called lua close.\n");
        // Its collection runs the finalizers scripts left: an error one
        // raises is reported like any other, and the close goes on.
        if (luaL_loadstring(state, kCloseChunk) != 0 || lua_pcall(state, 0, LUA_MULTRET, 0) != 0)
            LuaManager::ReportErrorValue(state, -1);
        lua_settop(state, 0);

        ConsoleWriteText("Closing function references\n");
        // The name may point into a bound function freed here.
        SetCurrentFunctionName(CurrentFunctionName());
        ClosureList().clear();
        ConsoleWriteText("Closing saved object references\n");
        for (const auto& cleanup : ClassCleanupList())
            if (cleanup)
                cleanup();
        ConsoleWriteText("Closing lua remains.\n");
        // Timed events still holding script functions see the state gone
        // from here on and do nothing.
        SharedLuaState() = nullptr;
        lua_close(state);
    }
    // The handles went with the state.
    tarn::script::RemoveDeletedObjectHook();
    tarn::script::ResetScriptHandles();
    state = nullptr;
    SharedLuaState() = nullptr;
    ConsoleWriteText("[Close] Lua is closed.\n");
}
