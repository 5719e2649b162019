#pragma once
// How the hero aims the camera: the running level's camera when a level
// runs, else the engine camera directly. Follow an object, or hold the view
// where it is while a combo closes in.
#include "engine/math/GenericPoint.h"

class GameObject;

namespace herocamera {

// The camera follows the object, with no offset and the smoothing it has;
// null follows nothing.
void Follow(GameObject* object);
// The camera follows nothing and stands still: the level's target and wait
// are dropped, smoothing on, speed 0.
void Hold();
// The camera follows nothing and is put at once where its view's centre
// is the point.
void CentreOn(GenericPoint<float> point);
// The camera's speed in level pixels per time unit.
float GetSpeed();
void SetSpeed(float speed);

}  // namespace herocamera
