#include "api/engine/EngineRegistrars.h"

#include "script/convert/Numbers.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/ScriptRecords.h"

namespace {

// g_schedule.Stop(id): the event is never called again and leaves the table.
int ScheduleStop(lua_State* L) {
    CurrentFunctionName() = "Stop";
    EventScheduler::GetInstance().Stop(tarn::script::NumberToInt32(lua_tonumber(L, 1)));
    return 0;
}

// g_schedule.SetExecutionTime(id, kind): 0 runs it from the update pass,
// 1 from the render pass.
int ScheduleSetExecutionTime(lua_State* L) {
    CurrentFunctionName() = "SetExecutionTime";
    const int32_t id = tarn::script::NumberToInt32(lua_tonumber(L, 1));
    const int32_t kind = tarn::script::NumberToInt32(lua_tonumber(L, 2));
    EventScheduler::GetInstance().SetExecutionTime(id, static_cast<ExecTimeDef>(kind));
    return 0;
}

}  // namespace

void RegisterTimerBindings() {
    lua_State* L = SharedLuaState();
    // The classes Stopwatch and Timer are registered here with the timers.
    // g_schedule is the runtime's table: fetched, not made.
    lua_getfield(L, LUA_GLOBALSINDEX, "g_schedule");
    lua_pushcclosure(L, ScheduleStop, 0);
    lua_setfield(L, -2, "Stop");
    lua_pushcclosure(L, ScheduleSetExecutionTime, 0);
    lua_setfield(L, -2, "SetExecutionTime");
    lua_pop(L, 1);
}
