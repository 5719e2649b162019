#include "objects/PlayContext.h"

namespace {
PlayContext* installedContext = nullptr;
}  // namespace

PlayContext& GetPlayContext() {
    // Never destroyed: objects that outlive main still tell it they go.
    static PlayContext* const nothingPlayed = new PlayContext();
    return installedContext ? *installedContext : *nothingPlayed;
}

void SetPlayContext(PlayContext* context) {
    installedContext = context;
}
