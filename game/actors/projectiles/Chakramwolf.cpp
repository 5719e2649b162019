/*
 * A boss blade that, on each update, moves along heading at flightSpeed and hurts the hero it
 * overlaps. Path modes 0 and 1 steer through a deque of waypoints, taking the back one as the
 * target and turning at a fixed degree rate in FollowPath. Any higher mode spins its heading
 * instead, speeds up and dies once wholly outside the camera. Both kinds die as soon as the
 * launcher is dead.
 */
#include "game/actors/projectiles/Chakramwolf.h"

#include <cmath>
#include <numbers>

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// A left path starts almost, not quite, facing left.
constexpr float kLeftHeading = 3.14f;
constexpr float kTurnRate = 25.0f;  // degrees per dt unit
constexpr float kStormSpin = 0.25f;
constexpr float kStormSpeedUp = 3.2f;

// A heading in [0, 2pi) as whole degrees, truncated, modulo 360.
int32_t WholeDegrees(float radians) {
    if (radians < 0.0f)
        radians += kTwoPi;
    // The degrees are truncated, and the modulo brings exactly 2pi or more back into range; for
    // example -pi/2 becomes 3pi/2, which is 270.
    return static_cast<int32_t>(radians * 180.0f / kPi) % 360;
}

}  // namespace

Chakramwolf::Chakramwolf() {
    OBJ_REGISTER();
}

Chakramwolf::Chakramwolf(int32_t x, int32_t y, int32_t mode, GameObject* launcher)
    : launcher(launcher), mode(mode) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    dead = false;
    solid = false;
    dieOffScreen = true;
    maxDistance = 9999.0f;
    origin = {fx, fy};
    box = {fx, fy, 4.0f, 4.0f};
    sprite = blocks::LevelSprite(kSheet);
    heading = desiredHeading = mode == kPathLeft ? kLeftHeading : 0.0f;
    animation.SetGridSize(16.0f, 16.0f);
    animation.SetAnimation(0, 4, 1.0f);
    // Visited from the back: out ahead, round, back by the wall, then up.
    if (mode == kPathRight) {
        // These are popped from the back: first (fx+96, fy), then out, down, back and at last 96
        // above. Once the deque is empty, desiredHeading keeps the last target's direction.
        waypoints = {{fx + 16.0f, fy - 96.0f},
                     {fx + 16.0f, fy + 16.0f},
                     {fx + 80.0f, fy + 96.0f},
                     {fx + 128.0f, fy + 32.0f},
                     {fx + 96.0f, fy}};
    } else {
        const float edge = fx + 4.0f;
        waypoints = {{edge, fy - 96.0f},
                     {edge, fy + 16.0f},
                     {edge - 80.0f, fy + 96.0f},
                     {edge - 112.0f, fy + 32.0f},
                     {edge - 96.0f, fy}};
    }
}

Chakramwolf::Chakramwolf(int32_t x, int32_t y, GameObject* launcher, float heading, int32_t turn)
    : Chakramwolf(x, y, kStorm, launcher) {
    this->heading = heading;
    // Storm blades start at 5 rather than the path speed of 20; the delegated constructor has
    // already set everything else.
    flightSpeed = kStormSpeed;
    spin = turn == 1 ? -kStormSpin : kStormSpin;
}

void Chakramwolf::FollowPath(float dt) {
    if (!waypoints.empty()) {
        const GenericPoint<float> target = waypoints.back();
        const float cx = box.x + box.w / 2.0f;
        const float cy = box.y + box.h / 2.0f;
        if (std::hypot(target.x - cx, target.y - cy) <= kReach)
            waypoints.pop_back();
        desiredHeading = std::atan2(target.y - cy, target.x - cx);
    }
    // Turn the shorter way towards the wanted direction, at a fixed rate;
    // on it (same whole degree) it still turns, so it weaves about it.
    const int32_t wanted = WholeDegrees(desiredHeading);
    const int32_t current = WholeDegrees(heading);
    // 0 is treated as 360, so diff lands in (0, 360]. Example: current 10 and wanted 350 give 10 -
    // 350 + 360 = 20, which is under 180, so it turns down through 0, the shorter way. A diff of 0
    // becomes 360 and turns up, and exactly 180 does not turn.
    const int32_t t = wanted > 0 ? wanted : wanted + 360;
    const int32_t k = current > 0 ? current : current + 360;
    int32_t diff = k - t;
    if (diff <= 0)
        diff += 360;
    float degrees = (heading < 0.0f ? heading + kTwoPi : heading) * 180.0f / kPi;
    if (diff < 180)
        degrees -= kTurnRate * dt;
    else if (diff > 180)
        degrees += kTurnRate * dt;
    if (degrees < 0.0f)
        degrees += 360.0f;
    heading = degrees * kPi / 180.0f;
}

void Chakramwolf::Update(float dt) {
    animation.Update(dt);
    if (launcher && launcher->IsDead()) {
        dead = true;
        return;
    }
    if (mode <= kPathLeft) {
        FollowPath(dt);
    } else {
        heading += spin * dt;
        // Speed grows linearly: after 10 dt units a storm blade moves at 5 + 32 = 37.
        flightSpeed += kStormSpeedUp * dt;
        const GenericRect<float> camera = blocks::CameraRect();
        // This marks it dead, but it still moves and can hit the hero on this same update.
        if (camera.y > box.y + box.h || box.y > camera.y + camera.h || camera.x > box.x + box.w ||
            box.x > camera.x + camera.w)
            dead = true;
    }
    // No blocks stop it.
    box.x += std::cos(heading) * flightSpeed * dt;
    box.y += std::sin(heading) * flightSpeed * dt;
    GameObject* hero = GameWide().currentPlayer;
    if (hero && RectsOverlap(hero->box, box))
        hero->NotifyDamage(launcher, kDamage);
}

void Chakramwolf::Render() {
    animation.ApplyFrame(sprite, 0);
    const GenericRect<float> camera = blocks::CameraRect();
    // The offsets centre the 16 x 16 cell on the 4 x 4 box.
    sprite.Render(tarn::TruncateToInt(box.x - camera.x - 8.0f), tarn::TruncateToInt(box.y - camera.y - 7.0f), 0.0);
}
