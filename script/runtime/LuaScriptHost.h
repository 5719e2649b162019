#pragma once
// Installs the Lua runtime as the engine's script host: Lua starts and
// closes with the engine, runs its timed events every frame and hears of
// states pushed ("MakeState") and popped ("ClearInstances").
void InstallLuaScriptHost();
