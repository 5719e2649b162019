#include "api/engine/EngineRegistrars.h"

void RegisterCollisionBindings() {
    // Registers the g_collision table (the bindings arrive with the engine script API).
}
