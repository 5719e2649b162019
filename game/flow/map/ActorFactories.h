#pragma once
// How the map's cells (and scripts) turn names and numbers into actors: the
// hero by player id, monsters by their map name, the boss by the level's
// boss type and the trigger block by its event. The game's classes enter
// their makers in the tables at start-up; a name no class has entered goes
// to the level script ("onSummonPlayer", "onMakeMonster", "onMakeBoss").
#include <cstdint>
#include <string>

#include "game/world/ActorMakers.h"

class GameObject;

// The tables as the classes of this tree fill them: the two heroes, the
// placeholder boss, the trigger block, and the hero handed to the running
// level's camera.
ActorMakers DefaultActorMakers();
// Fills the process's tables with the defaults, once: later calls leave
// what tests or scripts changed since.
void InstallActorMakers();

// A monster of the map name at tile (x, y), made at pixel (16x, 16y); a
// name without a class goes to "onMakeMonster", and is reported when the
// script does not answer true. Null unless a native class made one.
GameObject* CreateCreature(int32_t x, int32_t y, const std::string& name, int32_t s0, int32_t s1);
// The boss of the type at pixel (x, y); other types go to "onMakeBoss",
// and the placeholder is fought when nothing made one and no boss is
// active. From the map, the boss made becomes the active boss.
GameObject* CreateBoss(int32_t x, int32_t y, const std::string& bossType, bool fromMap, const std::string& text);
// The hero form of the player id at a pixel position, made the current
// player; ids without a class go to "onSummonPlayer", which is expected to
// set the current player itself. Answers the current player afterwards.
GameObject* SummonPlayer(float x, float y, int32_t playerId);
