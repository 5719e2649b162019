#pragma once
// How the hero changes form (on foot, on the motorbike, in the robot): the
// new form is placed in its pool of the running state first, and only when
// a pool took it does it take over the health and the game-wide hero. A
// form that cannot be placed leaves the old one in play: the hero is never
// lost to a full pool.
#include "game/actors/heroes/GenericPlayer.h"
#include "objects/pool/StateObjects.h"

class Particle;

namespace heroforms {

// The prototype copied into its pool of the running state; null without a
// state, a pool of the class or a free slot.
template <typename T>
T* Place(const T& prototype) {
    StateObjects* objects = CurrentObjects();
    return objects ? static_cast<T*>(objects->poolManager.Create<T>(prototype)) : nullptr;
}

// The new form takes the old one's health and becomes the current player;
// with shutDown the old form ends (its pool slot is free again). A null old
// form gives nothing.
void TakeOver(GenericPlayer* from, GenericPlayer* to, bool shutDown);

// The level camera follows the form, moving toward it at the camera's speed
// rather than jumping.
void FollowSmoothly(GameObject* form);

// Puts the camera's view at a level position at once (whole pixels); a
// camera that follows nothing stays there.
void PlaceCamera(int x, int y);

// Spawns the small explosion (6 frames of 1.0, played once) at a position;
// null when the particles are full.
Particle* SmallExplosion(float x, float y);

}  // namespace heroforms
