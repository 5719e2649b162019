#include "api/engine/EngineRegistrars.h"

void RegisterInputBindings() {
    // Registers the g_input table (the bindings arrive with the engine script API).
}
