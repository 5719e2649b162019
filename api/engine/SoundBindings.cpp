#include "api/engine/EngineRegistrars.h"

void RegisterSoundBindings() {
    // Registers the Sound class (the bindings arrive with the engine script API).
}
