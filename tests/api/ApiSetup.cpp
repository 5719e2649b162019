// The script APIs publish themselves before any test starts the engine, as
// the program does.
#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "script/runtime/LuaScriptHost.h"

namespace {
const bool installed = [] {
    InstallLuaScriptHost();
    InstallEngineScriptApi();
    InstallGameLuaStartApi();
    return true;
}();
}  // namespace
