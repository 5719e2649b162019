#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"
#include "script/runtime/EventScheduler.h"

// g_schedule is the runtime's table: extended here, not made.
void RegisterScheduleFunctions() {
    RegisterTableFunction("g_schedule", "Stop", [](int32_t id) { EventScheduler::GetInstance().Stop(id); });
    RegisterTableFunction("g_schedule", "SetExecutionTime", [](int32_t id, int32_t kind) {
        EventScheduler::GetInstance().SetExecutionTime(id, static_cast<ExecTimeDef>(kind));
    });
}
