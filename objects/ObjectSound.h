#pragma once
#include <string>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

class GameObject;

// Plays the file once at the object, placed by the object's offset from the
// camera centre divided by the divisor; nothing when the object lies
// outside the area (an empty area means the camera's update zone).
void PlaySoundAtObject(GameObject* object, const std::string& name, float divisor, float pitch,
                       GenericRect<float> area);
// The same for a point of the level: nothing when the point lies outside
// the area (edges count as inside).
void PlaySoundAtPoint(GenericPoint<float> point, const std::string& name, float divisor, float pitch,
                      GenericRect<float> area);
