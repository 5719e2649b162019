#pragma once
// Connects the game to the layers below it: the settings file keeps the
// controls' bindings, the play-time counter runs off the game-wide values,
// and the object model reads the hero, the combo and the level's saved
// values from the game. Call once before the engine starts.
void InstallGameHooks();
