/*
 * Defines the engine's grouped registration entry points, each a fixed sequence of per-class or
 * per-table registrations, and hooks them into their start-up slots. Also answers which asset
 * manager the current state uses, either with a fallback or with null.
 */
#include "api/engine/EngineRegistrars.h"

#include "api/engine/ClassBindings.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/log/Console.h"
#include "script/runtime/ScriptRegistrars.h"

// Ten slots, one entry point each; the functions are passed here, not called.
void InstallEngineScriptApi() {
    AddScriptRegistrar(RegistrarSlot::Timer, RegisterTimerBindings);
    AddScriptRegistrar(RegistrarSlot::Sound, RegisterSoundBindings);
    AddScriptRegistrar(RegistrarSlot::Text, RegisterTextBindings);
    AddScriptRegistrar(RegistrarSlot::Collision, RegisterCollisionBindings);
    AddScriptRegistrar(RegistrarSlot::Camera, RegisterCameraBindings);
    AddScriptRegistrar(RegistrarSlot::Assets, RegisterAssetBindings);
    AddScriptRegistrar(RegistrarSlot::Sprite, RegisterSpriteBindings);
    AddScriptRegistrar(RegistrarSlot::Input, RegisterInputBindings);
    AddScriptRegistrar(RegistrarSlot::ConsoleRenderScreen, RegisterConsoleRenderScreenBindings);
    AddScriptRegistrar(RegistrarSlot::Particles, RegisterParticleBindings);
}

// The entry points with classes; each registers its classes in this order,
// and so their clean-ups at close run in it.
void RegisterTimerBindings() {
    RegisterStopwatchClass();
    RegisterTimerClass();
    RegisterScheduleFunctions();
}

void RegisterSoundBindings() {
    RegisterSoundClass();
}

void RegisterTextBindings() {
    RegisterTextClass();
    RegisterCustomFontClass();
}

void RegisterAssetBindings() {
    RegisterColorReplacerClass();
    RegisterAssetMannagerClass();
    RegisterAssetsTable();
    RegisterSoundTable();
}

void RegisterSpriteBindings() {
    RegisterTargetTextureClass();
    RegisterAnimationClass();
    RegisterSpriteClass();
}

namespace tarn::api {

// Never fails: with no current state it falls back to the global manager, so anything loaded then
// lands there rather than in a state.
AssetMannager& CurrentAssets() {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager : AssetMannager::GetGlobal();
}

AssetMannager* StateAssetsFor(const char* constructor) {
    GenericState* state = Game::GetCurrentState();
    // Unlike CurrentAssets there is no fallback here: the caller gets null and must give nil
    // itself.
    if (!state) {
        PrintTagged(constructor, "[LUA]No state is running: nothing to load into, so nothing is made.");
        return nullptr;
    }
    return &state->assetManager;
}

}  // namespace tarn::api
