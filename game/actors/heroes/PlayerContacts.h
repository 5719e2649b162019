#pragma once
// What the hero's rules need to know of the blocks and shots it meets,
// asked in one place.
#include <cstdint>

class GameObject;

namespace playercontacts {

// What a hero's crush test looks for among the objects that touched it:
// the last solid block, the last piston and the last conveyor belt.
struct CrushParts {
    GameObject* block = nullptr;
    GameObject* piston = nullptr;
    GameObject* belt = nullptr;
};
CrushParts FindCrushParts(GameObject* const* contacts, int32_t count);
// How deep a solid block reaches into the hero, for the wall death: the
// distance of the facing edges on their contact side, but never more than
// the overlap on the shallower axis. A long floor block's centre lies far
// to one side of a hero standing on it, and the side picked from the two
// centres alone would read his whole width as depth.
int32_t WallDepth(GameObject* hero, GameObject* block);
// The log's word on a crush: a piston's gives the numbers it was judged by
// on a line of its own; a wall's only starts the console's next line.
void LogPistonDeath(const GameObject* piston, const GameObject* hero);
void LogWallDeath();

bool IsSlipperyBlock(GameObject* object);
bool IsCollisionBlock(GameObject* object);
bool IsPistonBlock(GameObject* object);
bool IsConveyourBelt(GameObject* object);
bool IsProjectile(GameObject* object);
// For a shot: who fired it (null for none or for anything else).
GameObject* ProjectileOwner(GameObject* shot);
// For a shot: whether it may hurt the target now.
bool ProjectileCanDamage(GameObject* shot, GameObject* target);

}  // namespace playercontacts
