#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"
#include "script/runtime/EventScheduler.h"

// g_schedule is the runtime's table: extended here, not made. Event ids are
// 64-bit and go through the generic number reader, which notes every id it
// reads as an undefined type; the kind is a plain number.
void RegisterScheduleFunctions() {
    RegisterEngineTableFunction("g_schedule", "Stop", [](long id) { EventScheduler::GetInstance().Stop(id); });
    RegisterEngineTableFunction("g_schedule", "SetExecutionTime", [](long id, int32_t kind) {
        EventScheduler::GetInstance().SetExecutionTime(id, static_cast<ExecTimeDef>(kind));
    });
}
