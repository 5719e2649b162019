#pragma once
// The script APIs live above the runtime: each publishes its registrars here
// before the Lua state starts, and LuaInterface::Startup runs them in the
// order of their slots, whatever order they were added in.
#include <functional>

// The order in which the Lua start-up registers the APIs.
enum class RegistrarSlot {
    Timer,                // Stopwatch, Timer, g_schedule.Stop / SetExecutionTime
    Sound,                // Sound
    Text,                 // Text, CustomFont
    LuaObject,            // LuaObject, LuaGameState, GameObject, g_state
    Collision,            // g_collision
    Camera,               // g_camera
    Assets,               // ColorReplacer, AssetMannager, g_assets, g_sound
    Sprite,               // TargetTexture, Animation, Sprite
    Input,                // g_input
    ConsoleRenderScreen,  // g_render, g_screen
    Particles,            // g_particles
    Count
};

// A second registrar for a slot replaces the first.
void AddScriptRegistrar(RegistrarSlot slot, std::function<void()> registrar);
// Runs every registrar, slot by slot.
void RunScriptRegistrars();
