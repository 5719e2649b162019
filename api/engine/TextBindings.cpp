#include "api/engine/EngineRegistrars.h"

void RegisterTextBindings() {
    // Registers the Text and CustomFont classes (the bindings arrive with the engine script API).
}
