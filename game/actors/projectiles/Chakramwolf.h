#pragma once
// The wolf boss's spinning blade. Thrown from a wall it steers, with a
// limited turn rate, through five waypoints (a loop out and back towards
// the wall) and then flies on straight up until it leaves the update zone.
// Thrown in the boss's storm it starts slowly along a heading and curves
// one way while speeding up, until it is wholly off camera. Either way it
// flies through walls, hurts the hero on contact, cannot be struck down,
// keeps flying during a combo and ends when its thrower is dead.
#include <cstdint>
#include <deque>

#include "engine/image/Animation.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/projectiles/Projectile.h"

class Chakramwolf : public Projectile {
public:
    static constexpr const char* kTypeName = "Chakramwolf";
    static constexpr const char* kSheet = "kestrun:cold/fx wolfang 2.png";
    // mode: a path to the right, a path to the left, or the storm flight
    // (any mode above kPathLeft).
    static constexpr int32_t kPathRight = 0;
    static constexpr int32_t kPathLeft = 1;
    static constexpr int32_t kStorm = 3;
    static constexpr int32_t kDamage = 4;
    static constexpr float kPathSpeed = 20.0f;
    static constexpr float kStormSpeed = 5.0f;
    // A waypoint this close to the blade's centre counts as reached.
    static constexpr float kReach = 16.0f;

    // A pool slot: dead.
    Chakramwolf();
    // The path form from a wall at (x, y).
    Chakramwolf(int32_t x, int32_t y, int32_t mode, GameObject* launcher);
    // The storm form: along `heading` (radians), turning clockwise on
    // screen unless turn is 1.
    Chakramwolf(int32_t x, int32_t y, GameObject* launcher, float heading, int32_t turn);
    Chakramwolf(const Chakramwolf&) = default;
    Chakramwolf& operator=(const Chakramwolf&) = default;
    ~Chakramwolf() override = default;

    void Update(float dt) override;
    void Render() override;
    // Nothing strikes it down.
    void NotifyDamage(GameObject*, int32_t) override {}

    GameObject* launcher = nullptr;  // not owned; the source of its damage
    float spin = 0.0f;               // storm form: radians per dt unit
    float flightSpeed = kPathSpeed;
    int32_t mode = kPathRight;
    float desiredHeading = 0.0f;
    float heading = 0.0f;  // radians, 0 right, y grows downwards
    Animation animation;
    // Points still to visit; the last is the current target.
    std::deque<GenericPoint<float>> waypoints;

private:
    void FollowPath(float dt);
};
