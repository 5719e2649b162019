#include "api/engine/EngineRegistrars.h"

#include "script/runtime/ScriptRegistrars.h"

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
