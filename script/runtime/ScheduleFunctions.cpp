// g_schedule.AddEvent and g_schedule.LoopEvent: timed events whose callable
// is a Lua function with its extra arguments, kept in the Lua registry.
#include <string>
#include <vector>

#include "engine/log/Console.h"
#include "script/convert/Numbers.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/ScriptRecords.h"

namespace {

class ScriptEventCall {
public:
    ScriptEventCall(lua_State* L, int function, std::vector<int> arguments, bool releaseAfterCall)
        : L(L), function(function), arguments(std::move(arguments)), releaseAfterCall(releaseAfterCall) {}
    ScriptEventCall(const ScriptEventCall&) = delete;
    ScriptEventCall& operator=(const ScriptEventCall&) = delete;
    // An event removed unfired gives its references back, while its state lives.
    ~ScriptEventCall() { Release(); }

    void operator()() {
        // After Lua closed (or once a single call released everything) there
        // is nothing left to call.
        if (released || SharedLuaState() != L)
            return;
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        for (int ref : arguments)
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        if (!LuaManager::Pcall(static_cast<int>(arguments.size()), 0))
            lua_pop(L, 1);
        if (releaseAfterCall)
            Release();
    }

private:
    void Release() {
        if (released)
            return;
        released = true;
        if (SharedLuaState() != L)
            return;
        luaL_unref(L, LUA_REGISTRYINDEX, function);
        for (int ref : arguments)
            luaL_unref(L, LUA_REGISTRYINDEX, ref);
    }

    lua_State* L;
    int function;
    std::vector<int> arguments;
    bool releaseAfterCall;
    bool released = false;
};

// Takes the values above `firstExtra` off the stack into the registry and
// answers their references in call order.
std::vector<int> TakeExtraArguments(lua_State* L, int firstExtra) {
    const int top = lua_gettop(L);
    std::vector<int> refs(static_cast<size_t>(top >= firstExtra ? top - firstExtra + 1 : 0));
    for (size_t i = refs.size(); i-- > 0;)
        refs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
    return refs;
}

float ReadDelay(lua_State* L, int index) {
    const float delay = static_cast<float>(lua_tonumber(L, index));
    // A negative delay (or a NaN) runs on the next step, like 0.
    return delay > 0.0f ? delay : 0.0f;
}

int AddScriptEvent(lua_State* L, float delay, int32_t count, std::vector<int> extra, bool once) {
    const int function = luaL_ref(L, LUA_REGISTRYINDEX);
    auto call = std::make_shared<ScriptEventCall>(L, function, std::move(extra), once);
    const int64_t id = EventScheduler::GetInstance().Add([call] { (*call)(); }, delay, count);
    lua_pushnumber(L, static_cast<lua_Number>(id));
    return 1;
}

// The shared checks of AddEvent and LoopEvent: enough values, and a
// function first. A rejected call returns false to Lua and adds nothing.
bool AcceptScheduleCall(lua_State* L, int required, const char* name) {
    if (lua_gettop(L) < required) {
        ConsoleWriteText((std::string("Lua error: Insuficient arguments on ") + name + "\n").c_str());
        return false;
    }
    if (!lua_isfunction(L, 1)) {
        ConsoleWriteText("First argument should be an function!\n");
        return false;
    }
    return true;
}

int RejectScheduleCall(lua_State* L) {
    lua_pushboolean(L, 0);
    return 1;
}

}  // namespace

int ScheduleAddEvent(lua_State* L) {
    if (!AcceptScheduleCall(L, 2, "AddEvent"))
        return RejectScheduleCall(L);
    std::vector<int> extra = TakeExtraArguments(L, 3);
    const float delay = ReadDelay(L, 2);
    lua_pop(L, 1);
    return AddScriptEvent(L, delay, 0, std::move(extra), true);
}

int ScheduleLoopEvent(lua_State* L) {
    if (!AcceptScheduleCall(L, 3, "LoopEvent"))
        return RejectScheduleCall(L);
    std::vector<int> extra = TakeExtraArguments(L, 4);
    const int32_t count = tarn::script::NumberToInt32(lua_tonumber(L, 3));
    lua_pop(L, 1);
    const float delay = ReadDelay(L, 2);
    lua_pop(L, 1);
    return AddScriptEvent(L, delay, count, std::move(extra), false);
}
