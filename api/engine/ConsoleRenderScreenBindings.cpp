#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"

// g_console is not touched: the Lua start-up makes it after every entry
// point has run.
void RegisterConsoleRenderScreenBindings() {
    CreateGlobalTable("g_render");
    CreateGlobalTable("g_screen");
}
