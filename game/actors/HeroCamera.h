#pragma once
// How the hero aims the level's camera: follow an object, or hold the view
// where it is while a combo closes in.
#include "engine/math/GenericPoint.h"

class GameObject;

namespace herocamera {

// The camera follows the object's box; null follows nothing.
void Follow(GameObject* object);
// The camera follows nothing and stands still: smoothing on, speed 0.
void Hold();
// The camera follows nothing and is put at once where its view's centre
// is the point.
void CentreOn(GenericPoint<float> point);
// The camera's speed in level pixels per time unit.
float GetSpeed();
void SetSpeed(float speed);

}  // namespace herocamera
