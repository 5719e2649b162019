#include "api/engine/EngineRegistrars.h"

void RegisterConsoleRenderScreenBindings() {
    // Registers G_console, g_render and g_screen (the bindings arrive with the engine script API).
}
