#pragma once
// Small pieces the fixed and flying enemies share: how far two boxes are
// apart, the sight test of a cone reaching from a point, the sounds they
// make and what they leave behind when they break.
#include <cstdint>
#include <optional>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

class GameObject;

namespace enemykit {

inline constexpr const char* kSmallExplosion = "kestrun:fx explosao peq.png";
inline constexpr float kTwoPi = 6.2831853f;

GenericPoint<float> Centre(const GenericRect<float>& r);
// The distance between the centres of two boxes.
float CentreDistance(const GenericRect<float>& a, const GenericRect<float>& b);

// Looks from the eye at the target box's point nearest to it: when that
// point lies within the reach (compared in whole pixels, squared), the
// angle towards it in radians, 0 to 2π with y growing downwards.
std::optional<float> ConeAngle(GenericPoint<float> eye, const GenericRect<float>& target, int32_t reachSquared);

// A sound placed at the object, heard within the camera's update zone.
void PlayAt(GameObject* object, const char* sound);
// A sound of the whole screen at full effect volume.
void PlayFlat(const char* sound);
// The small explosion at a level position (whole pixels).
void SmallExplosion(float x, float y);
// The two fragments of a broken enemy at (x, y), flying apart: column 1 to
// the right, column 0 to the left, cut from the row of the death sheet (the
// big one when big is set).
void DeathHalves(float x, float y, int32_t row, bool big);

}  // namespace enemykit
