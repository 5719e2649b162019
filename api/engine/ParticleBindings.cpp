#include "api/engine/EngineRegistrars.h"

void RegisterParticleBindings() {
    // Registers the g_particles table (the bindings arrive with the engine script API).
}
