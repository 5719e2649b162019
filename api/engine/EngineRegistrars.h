#pragma once
// The entry points that publish the engine's script API in the Lua state.
// InstallEngineScriptApi hands them to the Lua start-up, which calls each
// once in its fixed order (the game's LuaObject bindings run between text
// and collision).

// Call before the engine starts.
void InstallEngineScriptApi();

// Stopwatch and Timer; Stop and SetExecutionTime into the existing g_schedule.
void RegisterTimerBindings();
// The Sound class.
void RegisterSoundBindings();
// Text and CustomFont.
void RegisterTextBindings();
// g_collision.
void RegisterCollisionBindings();
// g_camera.
void RegisterCameraBindings();
// ColorReplacer, AssetMannager, g_assets and g_sound.
void RegisterAssetBindings();
// TargetTexture, Animation and Sprite.
void RegisterSpriteBindings();
// g_input.
void RegisterInputBindings();
// g_render and g_screen.
void RegisterConsoleRenderScreenBindings();
// g_particles.
void RegisterParticleBindings();
