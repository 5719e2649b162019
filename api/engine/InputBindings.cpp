#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"

void RegisterInputBindings() {
    CreateGlobalTable("g_input");
}
