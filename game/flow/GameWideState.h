#pragma once
// Game-wide values of a run of play: plain globals, read and written on the
// main thread only.
#include <cstdint>
#include <string>

class GameObject;

extern int32_t playerId;            // which hero the save belongs to (1 or 2)
extern int32_t savedStorage[16];    // numbers scripts keep in the save; [1] is play time in ms
extern bool countGameplay;          // play time counts into savedStorage[1]
extern std::string levelName;       // file of the running level, for the crash report
extern std::string palletName;      // palette file in use

// The pool groups of the running level: ids the level loader gets when it
// forms them. Queries over blocks use the collision group (-1: all pools).
extern int32_t creaturePoolId;
extern int32_t itemPoolId;
extern int32_t collisionPoolId;

// The combo state word: non-zero while a combo (or another pause centred on
// the hero) runs; almost everything in the level stands still meanwhile.
extern int32_t comboState;

// The hero of the running level; null when there is none. The player
// classes will make this a GenericPlayer: until they exist, what reads it
// uses only the object's box and NotifyDamage.
extern GameObject* currentPlayer;

// The save index of the running level (its save location: 1 to 4 on the
// levels that hide a disk, any other value means none). The level loader
// sets it; 0 while no level has.
int32_t CurrentLevelSaveIndex();
void SetCurrentLevelSaveIndex(int32_t index);
