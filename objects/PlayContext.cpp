#include "objects/PlayContext.h"

namespace {
PlayContext* installedContext = nullptr;
}  // namespace

PlayContext& GetPlayContext() {
    static PlayContext nothingPlayed;
    return installedContext ? *installedContext : nothingPlayed;
}

void SetPlayContext(PlayContext* context) {
    installedContext = context;
}
