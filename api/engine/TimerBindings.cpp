#include "api/engine/EngineRegistrars.h"

#include "script/binding/Registration.h"
#include "script/runtime/EventScheduler.h"

void RegisterTimerBindings() {
    // The classes Stopwatch and Timer are registered here with the timers.
    // g_schedule is the runtime's table: extended, not made.
    RegisterTableFunction("g_schedule", "Stop", [](int32_t id) { EventScheduler::GetInstance().Stop(id); });
    RegisterTableFunction("g_schedule", "SetExecutionTime", [](int32_t id, int32_t kind) {
        EventScheduler::GetInstance().SetExecutionTime(id, static_cast<ExecTimeDef>(kind));
    });
}
