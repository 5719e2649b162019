#include "api/engine/EngineRegistrars.h"

void RegisterAssetBindings() {
    // Registers ColorReplacer, AssetMannager, g_assets and g_sound (the bindings arrive with the engine script API).
}
