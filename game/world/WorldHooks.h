#pragma once
// Connects the game-wide state to the layers below it: the object model
// reads the hero, the combo and the level's saved values from it; it forgets
// its pointers to objects and levels as they are deleted; the engine counts
// play time into it and prints its values in a crash report. Call once
// before the engine starts (the flow's hooks do).
void InstallWorldHooks();
