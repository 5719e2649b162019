// The block and shot classes the hero tells apart (the solid, slippery,
// piston and conveyor blocks and the shots) are not part of this tree yet:
// until they are, nothing the hero meets is one of them. Each answer below
// becomes a type test on its class (Is with the class's type number) and
// the shot's owner and CanDamage once the class exists.
#include "game/actors/PlayerContacts.h"

namespace playercontacts {

bool IsSlipperyBlock(GameObject*) {
    return false;
}

bool IsCollisionBlock(GameObject*) {
    return false;
}

bool IsPistonBlock(GameObject*) {
    return false;
}

bool IsConveyourBelt(GameObject*) {
    return false;
}

bool IsProjectile(GameObject*) {
    return false;
}

GameObject* ProjectileOwner(GameObject*) {
    return nullptr;
}

bool ProjectileCanDamage(GameObject*, GameObject*) {
    return false;
}

}  // namespace playercontacts
