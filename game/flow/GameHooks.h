#pragma once
// Connects the game to the layers below it: the game-wide state's hooks
// (WorldHooks); the settings file keeps the controls' bindings; the engine
// applies the game's vsync setting every frame; the actors reach the running
// level through its context and make other actors through the makers table
// the game's classes fill. Call once before the engine starts.
void InstallGameHooks();
