// The game connects itself to the layers below before any test starts the
// engine, as the program does.
#include "game/flow/GameHooks.h"

namespace {
const bool installed = [] {
    InstallGameHooks();
    return true;
}();
}  // namespace
