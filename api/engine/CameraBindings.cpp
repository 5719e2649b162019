#include "api/engine/EngineRegistrars.h"

void RegisterCameraBindings() {
    // Registers the g_camera table (the bindings arrive with the engine script API).
}
