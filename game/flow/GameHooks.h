#pragma once
// Connects the game to the layers below it: the settings file keeps the
// controls' bindings; the engine counts play time into the game-wide values,
// applies the game's vsync setting every frame and prints the game's values
// in a crash report; the object model reads the hero, the combo and the
// level's saved values from the game; and the game forgets its pointers to
// objects and levels as they are deleted. Call once before the engine
// starts.
void InstallGameHooks();
