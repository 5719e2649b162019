// The game-wide state connects itself to the layers below before any test
// starts the engine, as the program does; the actors' tests run without the
// flow, so no level runs and the makers table is what each test puts in it.
#include "game/world/WorldHooks.h"

namespace {
const bool actorWorldHooksInstalled = [] {
    InstallWorldHooks();
    return true;
}();
}  // namespace
