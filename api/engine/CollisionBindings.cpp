#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"

void RegisterCollisionBindings() {
    CreateGlobalTable("g_collision");
}
