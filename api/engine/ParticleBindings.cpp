#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"

void RegisterParticleBindings() {
    CreateGlobalTable("g_particles");
}
