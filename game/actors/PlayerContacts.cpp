// TEMPORARY until the block and shot classes are merged in.
#include "game/actors/PlayerContacts.h"

namespace playercontacts {
bool IsSlipperyBlock(GameObject*) { return false; }
bool IsCollisionBlock(GameObject*) { return false; }
bool IsPistonBlock(GameObject*) { return false; }
bool IsConveyourBelt(GameObject*) { return false; }
bool IsProjectile(GameObject*) { return false; }
GameObject* ProjectileOwner(GameObject*) { return nullptr; }
bool ProjectileCanDamage(GameObject*, GameObject*) { return false; }
}  // namespace playercontacts
