#pragma once
// What the hero's rules need to know of the blocks and shots it meets,
// asked in one place.
class GameObject;

namespace playercontacts {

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
