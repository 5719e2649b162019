// The wolf's attacks, one step a frame by attackState: the pounce (1-3),
// the bounding leaps (4-8), the wall attack (10-23) and the storm (24-28).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/Random.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/actors/projectiles/Chakramwolf.h"
#include "game/world/GameWideState.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMaxFall = 15.0f;
constexpr float kGravity = 3.0f;
constexpr float kAttackEndDelay = 5.0f;
constexpr int32_t kPounces = 3;
constexpr float kHopSpeed = -9.0f;
constexpr float kPounceSpeed = 10.0f;
constexpr int32_t kSlashDamage = 4;
// Arc height of the bounding leaps and of the leap back.
constexpr float kLeapPeak = 64.0f;
constexpr float kStormPeak = 80.0f;
constexpr float kStormSpeed = 10.0f;
constexpr float kWallClimbSpeed = 4.0f;
// Initial upward fallSpeed of the jump to the wall.
constexpr float kWallJump = -30.0f;
// The wall climb never goes higher than this above its start.
constexpr float kMaxClimb = 80.0f;
constexpr float kDiveSpeed = 10.0f;
constexpr float kLeaveWallSpeed = 3.0f;
// The last storm count: one pause after the last volley.
constexpr int32_t kStormCounts = Wolfang::kStormVolleys + 1;

float Distance(GenericPoint<float> a, GenericPoint<float> b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// AttackEnd flips the facing, so the next attack starts the other way unless the caller flips
// back. It also restores the width that Square changed.
void Wolfang::AttackEnd(float delay) {
    drawOffset = {0.0f, 0.0f};
    attackState = kIdle;
    flip = flip == 0 ? 1 : 0;
    attackDelay = delay;
    box.w = 16.0f;
    blade = nullptr;
    spinning = false;
}

// The wolf follows y = from.y + k·d·(d − L), with d its horizontal distance to jumpTo. With L = 96
// and peak 64, k ≈ 0.0278, so d = 48 gives 64 above and d = 0 gives the start height. speedY is 0
// because y is set directly.
void Wolfang::ArcStep(float peak) {
    const float length = std::max(1.0f, Distance(jumpFrom, jumpTo));
    const float d = std::max(0.8f, std::fabs(box.x - jumpTo.x));
    const float k = peak / ((length / 2.0f) * (length / 2.0f));
    speedY = 0.0f;
    speedX = arcSpeed;
    box.y = jumpFrom.y + k * d * (d - length);
}

void Wolfang::AimLeap() {
    jumpFrom = {box.x, box.y};
    // The horizontal speed is a tenth of the straight distance per time unit, e.g. 96 gives 9.6,
    // signed towards jumpTo.
    arcSpeed = Distance(jumpFrom, jumpTo) / 10.0f;
    if (jumpFrom.x > jumpTo.x)
        arcSpeed = -arcSpeed;
}

void Wolfang::Strike() {
    GameObject* hero = GameWide().currentPlayer;
    // The hero is hurt only when hitBox overlaps it.
    if (hero && RectsOverlap(hitBox, hero->box))
        hero->NotifyDamage(this, kSlashDamage);
}

void Wolfang::Fight(float dt) {
    if (fallSpeed < kMaxFall)
        fallSpeed += kGravity * dt;
    // The dispatch is by range of attackState: 1–3 pounce, 4–9 leaps, 10–13 wall attack, 14–20
    // throw or dive, 21–22 leap back, 23 leave wall, 24 and up storm.
    if (attackState == kIdle)
        ChooseAttack(dt);
    else if (attackState < kLeaps)
        Pounce(dt);
    else if (attackState < kWallAttack)
        Leaps(dt);
    else if (attackState < kWallThrow)
        WallAttack(dt);
    else if (attackState < kLeapBack)
        WallDive(dt);
    else if (attackState < kLeaveWall)
        LeapBack(dt);
    else if (attackState == kLeaveWall)
        LeaveWall(dt);
    else
        Storm(dt);
}

void Wolfang::ChooseAttack(float dt) {
    hopCount = 0;
    animation.SetAnimation(0, 1, -1.0f);
    drawOffset.y = 0.0f;
    attackDelay -= dt;
    if (attackDelay > 0.0f)
        return;
    // Starting from 0, three bag attacks come first, then a storm. The count then restarts at 1,
    // so two bag attacks fall between later storms.
    if (attackCount == 3) {
        attackState = kStorm;
        attackCount = 0;
    } else {
        const int32_t pick = attackBag.Pick();
        // A bag pick of 2 or 3 both mean the wall attack.
        attackState = pick == 0 ? kPounce : pick == 1 ? kLeaps : kWallAttack;
    }
    attackCount += 1;
}

void Wolfang::Pounce(float dt) {
    if (attackState == kPounce) {
        if (hopCount >= kPounces) {
            AttackEnd(kAttackEndDelay);
            return;
        }
        // Pounces alternate between rows 4 and 5.
        animation.SetAnimation(4 + hopCount % 2, 1, -1.0f);
        animation.canRepeat = false;
        fallSpeed = kHopSpeed;
        // State 2 is airborne and moving forward; state 3 is the landed slash.
        attackState = 2;
        hopCount += 1;
        return;
    }
    hitBox.x = 0.0f;
    speedY = fallSpeed;
    if (attackState == 2) {
        // Facing 0 moves right.
        speedX = flip == 0 ? kPounceSpeed : -kPounceSpeed;
    } else {
        // A new hop starts only after the slash row ends and the 3-unit timer runs out.
        if (animation.IsAnimationEnd() && timer <= 0.0f) {
            attackState = kPounce;
        } else if (animation.sprX == 1 || animation.sprX == 2) {
            hitBox = {flip == 1 ? box.x - 30.0f : box.x + 4.0f, box.y - 4.0f, 42.0f, 26.0f};
            // The sound plays once, as column 2 finishes its frame.
            if (animation.IsFrameEnd() && animation.sprX == 2)
                PlaySound(kSlashSound);
            Strike();
        }
    }
    if (!Clip(dt))
        return;
    // The fallSpeed check keeps a hop at the top of its rise from counting as a landing.
    if (attackState == 2 && speedY == 0.0f && fallSpeed != 0.0f) {
        attackState = 3;
        animation.SetAnimation(animation.sprY, 4, 0.8f);
        animation.sprX = 1;
        timer = 3.0f;
    }
}

void Wolfang::Leaps(float dt) {
    const float width = arenaRightPoint.x - arenaLeftPoint.x;
    const float toward = flip == 0 ? 1.0f : -1.0f;
    switch (attackState) {
    case 4:
        animation.SetAnimation(1, 2, 1.0f);
        attackState = 5;
        break;
    case 5:
        if (!animation.IsAnimationEnd())
            break;
        attackState = 6;
        animation.SetAnimation(2, 8, 0.4f);
        animation.canRepeat = true;
        spinning = true;
        Square();
        drawOffset.x = 2.0f;
        jumpTo = {box.x, box.y};
        // The leap count is 2 or 3.
        hopCount = 2 + static_cast<int32_t>(Random::Draw() % 2);
        leapsDone = 0;
        // From the left arena point with a width of 96, three leaps land at +32, +64 and +96, and
        // two land at +48 and +96.
        jumpTo.x = box.x + toward * width / static_cast<float>(hopCount);
        AimLeap();
        break;
    case 6:
        ArcStep(kLeapPeak);
        // The arc ends within 1 px of the target, or when it sinks more than 2 px below the target
        // height, which snaps it back to that height.
        if (std::fabs(box.x - jumpTo.x) <= 1.0f || box.y > jumpTo.y + 2.0f) {
            if (box.y > jumpTo.y + 2.0f)
                box.y = jumpTo.y;
            attackState = 8;
            // The wolf then falls at full speed until it meets ground in state 8.
            fallSpeed = kMaxFall;
        }
        break;
    case 8:
        speedY = fallSpeed;
        speedX = 0.0f;
        if (Clip(dt) && speedY == 0.0f) {
            leapsDone += 1;
            attackState = 7;
        }
        break;
    case 7:
        if (animation.sprY == 3) {
            if (animation.IsAnimationEnd()) {
                AttackEnd(kAttackEndDelay);
                // This undoes AttackEnd's flip, leaving only the flip made when the landing row
                // began.
                flip = flip == 0 ? 1 : 0;
            }
        } else if (leapsDone < hopCount) {
            const float farEnd = flip == 0 ? arenaRightPoint.x : arenaLeftPoint.x;
            if (hopCount == 3 && leapsDone == 1) {
                jumpTo.x = flip == 0 ? arenaRightPoint.x - width / 3.0f : arenaLeftPoint.x + width / 3.0f;
                jumpTo.y = box.y;
            } else {
                jumpTo.x = farEnd;
            }
            AimLeap();
            attackState = 6;
        } else {
            animation.SetAnimation(3, 2, 1.2f);
            animation.canRepeat = false;
            spinning = false;
            drawOffset.x = 0.0f;
            // Row 3 is set here, so the next frame takes the branch above.
            flip = flip == 0 ? 1 : 0;
        }
        break;
    default:
        break;
    }
}

// States 10–13: wind-up, a spinning jump backwards to the wall, clinging, then a pick from
// wallBag.
void Wolfang::WallAttack(float dt) {
    switch (attackState) {
    case 10:
        animation.SetAnimation(1, 2, 1.0f);
        attackState = 11;
        break;
    case 11:
        if (!animation.IsAnimationEnd())
            break;
        attackState = 12;
        animation.SetAnimation(2, 8, 0.4f);
        animation.canRepeat = true;
        spinning = true;
        fallSpeed = kWallJump;
        Square();
        jumpFrom = {box.x, box.y};
        break;
    case 12: {
        // Up and backwards, away from the way it faces, to the wall behind.
        speedX = flip == 1 ? kWallClimbSpeed : -kWallClimbSpeed;
        speedY = fallSpeed;
        // Collision uses the 16 px width; the box is squared again for the spin.
        box.w = 16.0f;
        const bool clipped = Clip(dt);
        Square();
        const float top = jumpFrom.y - kMaxClimb;
        // Caps the climb. With start y 200 the top is 120; at y 125 with speedY −30 and dt 0.5 the
        // wolf would reach 110, so speedY becomes −10.
        if (dt > 0.0f && box.y + speedY * dt < top)
            speedY = (top - box.y) / dt;
        // A horizontal speed zeroed by the collision step means the wall is reached.
        if (clipped && speedX == 0.0f) {
            spinning = false;
            box.w = 16.0f;
            box.h = 16.0f;
            drawOffset = {flip == 0 ? 7.0f : -5.0f, 3.0f};
            attackState = 13;
            animation.SetAnimation(6, 3, 0.9f);
            animation.canRepeat = false;
            // The wolf clings for 10 time units before choosing throw or dive.
            timer = 10.0f;
        }
        break;
    }
    case 13:
        if (timer <= 0.0f)
            attackState = wallBag.Pick() == 0 ? kWallThrow : kWallDive;
        break;
    default:
        break;
    }
}

// States 14–16 throw a blade from the wall; states 17–20 dive at the hero.
void Wolfang::WallDive(float dt) {
    switch (attackState) {
    case 14:
        animation.SetAnimation(7, 1, 0.8f);
        timer = 5.0f;
        attackState = 15;
        break;
    case 15:
        if (timer <= 0.0f) {
            animation.SetAnimation(7, 3, 1.2f);
            animation.canRepeat = false;
            attackState = 16;
        }
        break;
    case 16:
        if (animation.sprX == 1 && !blade) {
            // A full blade pool throws nothing; the throw is tried again
            // while the frame shows.
            blade = MakeBlade(Chakramwolf(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), flip, this));
            if (blade)
                PlaySound(kThrowSound);
        }
        // Without a blade out (none could be thrown) it leaves the wall as
        // after a blade that has died.
        if (animation.IsAnimationEnd() && (!blade || blade->IsDead())) {
            blade = nullptr;
            animation.SetAnimation(11, 2, 1.0f);
            animation.canRepeat = false;
            attackState = kLeaveWall;
        }
        break;
    case 17:
        animation.SetAnimation(8, 1, 0.8f);
        attackState = 18;
        timer = 5.0f;
        break;
    case 18: {
        if (timer > 0.0f)
            break;
        drawOffset = {0.0f, 0.0f};
        animation.SetAnimation(9, 2, 0.6f);
        animation.canRepeat = true;
        box.h = 21.0f;
        spinning = true;
        attackState = 19;
        const GameObject* hero = GameWide().currentPlayer;
        // The dive aims at the hero's x at the floor line: the landing y plus the 21 px body
        // height.
        jumpTo = {hero->box.x, (flip == 0 ? arenaLeftPoint.y : arenaRightPoint.y) + 21.0f};
        box.x += flip == 0 ? 1.0f : -1.0f;
        break;
    }
    case 19: {
        // The wolf dives at constant speed 10 straight at jumpTo, re-aimed every frame.
        const float heading = std::atan2(jumpTo.y - box.y, jumpTo.x - box.x);
        speedX = kDiveSpeed * std::cos(heading);
        speedY = kDiveSpeed * std::sin(heading);
        if (!Clip(dt))
            break;
        // Threshold for "stopped", e.g. dt 0.5 gives 2.5.
        const float still = 5.0f * dt;
        // Vertical speed gone while still on dive row 9 means it has hit ground. It strikes with
        // an 86 px box centred on itself.
        if (std::fabs(speedY) <= still && animation.sprY == 9) {
            box.w = 16.0f;
            hitBox = {box.x - 43.0f + box.w / 2.0f, box.y - 8.0f, 86.0f, 32.0f};
            PlaySound(kSlashSound);
            Strike();
            // The effect is kept so Update can hold it beside the wolf.
            slashEffect = SpawnAnimatedParticle(tarn::TruncateToInt(hitBox.x), tarn::TruncateToInt(hitBox.y), 0.0f,
                                                0.0f, 2, 1.0f, 0, kDiveSlash);
            animation.SetAnimation(10, 2, 0.8f);
            animation.canRepeat = false;
        }
        if (std::fabs(speedX) <= still && std::fabs(speedY) <= still && animation.sprY == 10) {
            spinning = false;
            attackState = 20;
            timer = 5.0f;
        }
        break;
    }
    case 20:
        if (timer <= 0.0f) {
            animation.SetAnimation(0, 1, -1.0f);
            timer = 5.0f;
            // Leap back starts from standing row 0 after a 5-unit pause.
            attackState = kLeapBack;
        }
        break;
    default:
        break;
    }
}

void Wolfang::LeapBack(float dt) {
    const int32_t row = animation.sprY;
    if (attackState == kLeapBack) {
        // Rows 0, 13 and 14 cover the dive end, the combo-open row and the comboed row.
        if ((row == 0 || row == 13 || row == 14) && timer <= 0.0f) {
            animation.SetAnimation(2, 8, 0.4f);
            animation.canRepeat = true;
            jumpTo = flip == 0 ? arenaRightPoint : arenaLeftPoint;
            AimLeap();
        }
        if (animation.sprY == 2) {
            ArcStep(kLeapPeak);
            // State 22 is the fall after the arc, ending in the landing row.
            if (std::fabs(box.x - jumpTo.x) <= 1.0f) {
                attackState = 22;
                fallSpeed = kMaxFall;
            }
        }
        return;
    }
    if (row == 2) {
        speedY = fallSpeed;
        speedX = 0.0f;
        if (Clip(dt) && speedY == 0.0f) {
            animation.SetAnimation(3, 2, 1.2f);
            animation.canRepeat = false;
        }
    } else if (row == 3 && animation.IsAnimationEnd()) {
        AttackEnd(kAttackEndDelay);
    }
}

void Wolfang::LeaveWall(float dt) {
    if (animation.sprY == 11 && animation.IsAnimationEnd()) {
        speedX = 0.0f;
        speedY = 0.0f;
        box.h = 21.0f;
        drawOffset = {2.0f, 0.0f};
        animation.SetAnimation(2, 8, 0.4f);
        animation.canRepeat = true;
        spinning = true;
        // A small upward hop off the wall.
        fallSpeed = -10.0f;
    }
    if (animation.sprY == 2) {
        const float end = flip == 0 ? arenaLeftPoint.x : arenaRightPoint.x;
        // The wolf moves off the wall towards the arena point on its side and snaps to it within 2
        // px.
        if (std::fabs(box.x - end) <= 2.0f) {
            box.x = end;
        } else {
            speedX = flip == 0 ? kLeaveWallSpeed : -kLeaveWallSpeed;
            box.x += speedX * dt;
        }
        speedY = fallSpeed;
        // The fallSpeed check keeps the top of the hop from counting as a landing.
        if (Clip(dt) && speedY == 0.0f && fallSpeed != 0.0f) {
            animation.SetAnimation(3, 2, 1.0f);
            animation.canRepeat = false;
            drawOffset.x = 0.0f;
            spinning = false;
        }
    } else if (animation.sprY == 3 && animation.IsAnimationEnd()) {
        AttackEnd(kAttackEndDelay);
        // This undoes AttackEnd's flip, so the facing stays as it was.
        flip = flip == 0 ? 1 : 0;
    }
}

void Wolfang::Storm(float dt) {
    switch (attackState) {
    case kStorm:
        animation.SetAnimation(1, 2, 1.0f);
        attackState = 25;
        break;
    case 25:
        if (!animation.IsAnimationEnd())
            break;
        Square();
        attackState = 26;
        animation.SetAnimation(2, 8, 0.4f);
        animation.canRepeat = true;
        spinning = true;
        jumpFrom = {box.x, box.y};
        jumpTo = flip == 0 ? arenaRightPoint : arenaLeftPoint;
        // The storm leap uses a fixed speed of 10 instead of AimLeap's distance-based one.
        arcSpeed = flip == 0 ? kStormSpeed : -kStormSpeed;
        break;
    case 26: {
        ArcStep(kStormPeak);
        const float length = std::max(1.0f, Distance(jumpFrom, jumpTo));
        // The wolf hangs at the arc's midpoint, the peak. For example, L = 96 stops it once d is
        // within 1.5 of 48.
        if (std::fabs(std::max(1.0f, std::fabs(box.x - jumpTo.x)) - length / 2.0f) <= 1.5f) {
            attackState = kStormHang;
            timer = 2.0f;
            // arcSpeed now counts volleys, starting from 0.
            arcSpeed = 0.0f;
        }
        break;
    }
    case kStormHang:
        StormVolley();
        break;
    case kStormFall:
        StormFall(dt);
        break;
    default:
        break;
    }
}

void Wolfang::StormVolley() {
    speedX = 0.0f;
    speedY = 0.0f;
    // After the seventh count, the pause with no blades, the wolf falls from a slight upward
    // start.
    if (arcSpeed >= static_cast<float>(kStormCounts)) {
        attackState = kStormFall;
        animation.sprMaxDelay = 0.8f;
        fallSpeed = -1.0f;
        return;
    }
    if (timer > 0.0f)
        return;
    const int32_t angle = Random::Int(0, 360);
    const bool turn = Random::Int(0, 1000) <= 500;
    arcSpeed += 1.0f;
    // Counts 1 to 6 throw four blades 90° apart from a random start angle, all turning the same
    // random way.
    if (arcSpeed <= static_cast<float>(kStormVolleys)) {
        PlaySound(kThrowSound);
        const int32_t x = tarn::TruncateToInt(box.x + 8.0f);
        const int32_t y = tarn::TruncateToInt(box.y + 8.0f);
        for (int32_t i = 0; i < kStormBlades; ++i) {
            const float heading = static_cast<float>(angle + 90 * i) * kPi / 180.0f;
            if (GameObject* thrown = MakeBlade(Chakramwolf(x, y, this, heading, turn ? 1 : 0)))
                blade = thrown;
        }
    }
    // Wait between volleys.
    timer = 4.0f;
}

void Wolfang::StormFall(float dt) {
    const int32_t row = animation.sprY;
    if (row == 2) {
        speedY = fallSpeed;
        // A fall that has only just turned downwards is not a landing.
        if (Clip(dt) && speedY == 0.0f && fallSpeed != 0.0f) {
            drawOffset = {0.0f, 0.0f};
            box.w = 16.0f;
            animation.SetAnimation(3, 2, 1.2f);
            animation.canRepeat = false;
        }
    } else if (row == 3) {
        if (animation.IsAnimationEnd()) {
            spinning = false;
            animation.SetAnimation(12, 2, 0.3f);
            animation.canRepeat = true;
        }
    } else if (row == 12) {
        // After kDizzyLoops passes of the dizzy row, the wolf opens to a combo on row 13.
        if (animation.loops >= kDizzyLoops) {
            PlaySound(kDizzySound);
            canCombo = true;
            comboHitCount = 0;
            animation.SetAnimation(13, 2, 2.5f);
            animation.canRepeat = true;
        }
    } else if (row == 13 && animation.loops >= kOpenLoops) {
        attackState = kLeapBack;
        behaviorId = kRecovering;
        canCombo = false;
    }
}

GameObject* Wolfang::MakeBlade(const Chakramwolf& prototype) {
    PoolManager* pools = blocks::Pools();
    // The prototype is copied into the level's pool; without pools the result is null.
    return pools ? pools->Create<Chakramwolf>(prototype) : nullptr;
}
