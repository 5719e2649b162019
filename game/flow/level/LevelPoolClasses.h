#pragma once
// Enters the game's pooled classes into the registry that makes pools by
// class name, so that level descriptions can name them. Each class the game
// builds gets one line here; a name a level asks for without a class is
// only logged. Safe to call more than once.
void RegisterLevelPoolClasses();
