// The mole's moves, stepped by its state table: the jump along its arc
// from one end of its arena to the other, the spin dash, the dive with
// its stun and spinning recovery, and its two kinds of throwing star.
#include <algorithm>
#include <cmath>

#include "engine/render/ScreenManager.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"

namespace {

constexpr float kArcHeight = 52.0f;
constexpr float kJumpSpeed = 12.0f;
constexpr float kStarSpeed = 14.0f;
constexpr float kAimedStarSpeed = 12.0f;
constexpr float kBoomerangWait = 50.0f;
constexpr float kMaxSpin = 12.0f;
constexpr int32_t kBlowDamage = 5;

}  // namespace

void MoleNinja::JumpSetUp() {
    SetRow(2, 0, 1.1f);
    jumpFrom = {box.x, box.y};
    jumpTo = {dir == 1 ? spawn.x - kArenaWidth : spawn.x, box.y};
    arcBaseY = box.y;
}

float MoleNinja::HalfJump() const {
    return std::max(1.0f, Distance(jumpFrom, jumpTo)) / 2.0f;
}

float MoleNinja::DistanceLeft() const {
    return std::max(1.0f, Distance({box.x, arcBaseY}, jumpTo));
}

bool MoleNinja::AtOrPastTarget() const {
    return dir == 1 ? box.x <= jumpTo.x : box.x >= jumpTo.x;
}

void MoleNinja::ArcStep(float dt, int32_t newRow, float u, float landing) {
    row = newRow;
    if (Distance(jumpFrom, jumpTo) <= kLandingReach || AtOrPastTarget()) {
        // Past its target the arc bends down without bound: within a frame
        // or two the mole would be hundreds of pixels under the floor, out
        // of the update zone for good. A jump to where it already stands,
        // one that began beyond its target, and one whose end test let it
        // run by (the jump over the hero has none at the target) all land
        // at the target, as a plain jump whose end is within reach does.
        timer = landing;
        LandAtTarget();
        return;
    }
    const float d = std::max(1.0f, Distance(jumpFrom, jumpTo));
    const float h = d / 2.0f;
    arcA = kArcHeight / (h * h);
    arcB = -arcA * d;
    const float speedX = dir == 0 ? kJumpSpeed : -kJumpSpeed;
    const float yBefore = box.y;
    box.x += speedX * dt;
    box.y = arcA * u * u + arcBaseY + arcB * u;
    const bool nearEnd = (behaviorId == kJumpAcross || behaviorId == kThrowFall) && u <= 16.0f;
    const bool nearTop = behaviorId == kThrowJump && std::fabs(u - h) <= 16.0f;
    PoolManager* pools = blocks::Pools();
    if (!(nearEnd || nearTop) || !pools || !Collision::FindSolidOverlap(this, *pools))
        return;
    box.y = behaviorId == kThrowFall ? jumpFrom.y : yBefore;
    box.x = jumpTo.x;
}

void MoleNinja::LandAtTarget() {
    box.x = dir == 1 ? spawn.x - kArenaWidth : spawn.x;
    box.y = jumpFrom.y;
    SetRow(4, 2, 1.0f);
    behaviorId = kLanded;
}

void MoleNinja::Idle() {
    behaviorId = kChoosing;
    timer = 1.0f;
    frame = 0;
    row = 0;
}

void MoleNinja::SpinDash(float dt, Move& move) {
    timer = std::min(timer + dt, kMaxSpin);
    float speedX = dir == 0 ? timer : -timer;
    float speedY = 0.0f;
    solid = false;
    PoolManager* pools = blocks::Pools();
    if (pools)
        Collision::StopAtContact(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, true);
    HitHero({box.x - 8.0f, box.y, 32.0f, 16.0f}, kBlowDamage);
    move = {speedX, 0.0f, true};
    if (speedX != 0.0f)
        return;
    // At a wall.
    SetRow(0, 0, frameTimeMax);
    timer = 1.0f;
    behaviorId = kChoosing;
    dir = dir == 0 ? 1 : 0;
    effectVisible = false;
}

void MoleNinja::Dive(float dt, Move& move) {
    timer -= dt;
    if (timer > 0.0f) {
        move.apply = false;
        return;
    }
    float speedX = 0.0f;
    float speedY = fallSpeed;
    if (PoolManager* pools = blocks::Pools())
        Collision::StopAtContact(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, true);
    move = {0.0f, speedY, true};
    if (speedY != 0.0f)
        return;
    Shake(3.0f, 1.0f);
    SetRow(4, 2, 1.0f);
    timer = 2.1f;
    behaviorId = kStuck;
}

void MoleNinja::Recover(float dt) {
    timer -= dt;
    if (timer <= 0.0f && row == 5) {
        SetRow(6, 4, 1.0f);
        timer = 4.0f;
        canCombo = false;
        PlaySoundAtObject(this, kStarSound, 100.0f, 1.0f, {});
        shotFired = false;
    } else if (row == 6 && frame == 1 && !shotFired) {
        shotFired = true;
        SetEffect(0, 3);
        effectFrameTime = frameTimeMax;
        effectOffsetX = dir == 0 ? 8 : -6;
        HitHero({box.x - 8.0f + static_cast<float>(effectOffsetX), box.y, 32.0f, 16.0f}, kBlowDamage);
    } else if (row == 6 && frame == 3) {
        SetRow(0, 0, 1.2f);
        timer = 10.0f;
    } else if (row == 0) {
        effectVisible = false;
        if (timer <= 0.0f)
            IntoSpin();
    }
}

void MoleNinja::IntoSpin() {
    behaviorId = kSpinWindUp;
    effectOffsetX = 0;
    dir = dir == 0 ? 1 : 0;
    SetRow(8, 2, 1.2f);
    timer = 0.0f;
}

void MoleNinja::ThrowBoomerang() {
    shotFired = true;
    const float speed = dir == 1 ? -kStarSpeed : kStarSpeed;
    const int32_t turn = tarn::TruncateToInt(dir == 1 ? box.x - kArenaWidth : box.x + kArenaWidth);
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(Shuriken(box.x, box.y, {speed, 0.0f}, this, turn, false));
    timer = kBoomerangWait;
    PlaySoundAtObject(this, kStarSound, 100.0f, 1.0f, {});
}

void MoleNinja::ThrowAtHero() {
    const GenericPoint<float> from = CentreOf(*this);
    const GenericPoint<float> to = CentreOf(*GameWide().currentPlayer);
    const float a = std::atan2(to.y - from.y, to.x - from.x);
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(Shuriken(box.x, box.y, {kAimedStarSpeed * std::cos(a), kAimedStarSpeed * std::sin(a)},
                                         this, -1, true));
    PlaySoundAtObject(this, kStarSound, 100.0f, 1.0f, {});
    SetRow(3, 0, 1.0f);
    behaviorId = kThrowFall;
}

void MoleNinja::HitHero(GenericRect<float> area, int32_t amount) {
    GameObject* hero = GameWide().currentPlayer;
    if (hero && !hero->IsDead() && RectsOverlap(area, hero->box))
        hero->NotifyDamage(this, amount);
}

void MoleNinja::Shake(float time, float interval) {
    ScreenManager::GetInstance().StartShake({0.1f, 2.0f}, interval, time);
}
