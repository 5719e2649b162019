#include "api/engine/EngineRegistrars.h"

void RegisterSpriteBindings() {
    // Registers TargetTexture, Animation and Sprite (the bindings arrive with the engine script API).
}
