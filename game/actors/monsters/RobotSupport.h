#pragma once
// What the walking robots share: they break in two halves, are knocked back
// by a hit, look out for the hero in a box around them, check the way back
// after an attack and throw plain stars.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

class Monster;
class GameObject;

namespace robots {

inline constexpr const char* kKnockSound = "sound:porrada.wav";
// How long a robot that saw the hero waits before it looks again.
inline constexpr float kSightCooldown = 10.0f;
inline constexpr float kStarSpeed = 14.0f;

// The current player, or null.
GameObject* Hero();
// Whether the hero's box meets the rectangle (edges count).
bool HeroMeets(const GenericRect<float>& r);
float CentreDistance(const GenericRect<float>& a, const GenericRect<float>& b);
// Whether the robot faces the hero: the hero lies on the side it looks to.
bool FacesHero(const Monster& robot, const GameObject& hero);

// Two halves from the robot's row of the small fragments sheet.
void BreakInHalves(Monster& robot);
// The hit's knock-back, showing the hurt row; the dash blow knocks harder,
// with a sound, and takes no health.
void KnockBack(Monster& robot, int32_t amount, int32_t hurtRow);
// When the sight cooldown is over and the robot stands on the ground and
// the hero is inside the rectangle, it turns to the hero and waits before
// looking again.
void LookForHero(Monster& robot, float& seeTimer, const GenericRect<float>& sight);
// Whether something solid lies on the way back.
bool ReturnProbe(Monster& robot);
// A plain star from the robot, exploding on blocks.
void ThrowStar(Monster& robot, GenericPoint<float> at, float speedX);

}  // namespace robots
