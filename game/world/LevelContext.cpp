#include "game/world/LevelContext.h"

namespace {
LevelContext* installedContext = nullptr;
}  // namespace

LevelContext& GetLevelContext() {
    // Never destroyed: objects that outlive main may still ask.
    static LevelContext* const noLevel = new LevelContext();
    return installedContext ? *installedContext : *noLevel;
}

void SetLevelContext(LevelContext* context) {
    installedContext = context;
}
