// The game-wide state connects itself to the layers below before any test
// starts the engine, as the program does.
#include "game/world/WorldHooks.h"

namespace {
const bool worldHooksInstalled = [] {
    InstallWorldHooks();
    return true;
}();
}  // namespace
