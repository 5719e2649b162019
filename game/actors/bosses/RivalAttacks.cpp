// The rival's attacks: the sword rush with its two cuts and the anti-air
// cut, the arc jumps (escape, to the far edge, across after a hit) with
// their dive, the charged dash from the arena's edge, and the slam that
// pushes the hero away after three hits in a row.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/SafeInt.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/Rival.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"
#include "script/runtime/EventScheduler.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Peak height above the take-off point of an ordinary arc jump; ArcFactor turns it into the
// parabola's factor.
constexpr float kJumpHeight = 32.0f;
// Peak of an edge jump that spans the full kArenaWidth; shorter edge jumps peak lower in
// proportion.
constexpr float kEdgeJumpHeight = 64.0f;

float CentreX(const GameObject& object) {
    return object.box.x + object.box.w / 2.0f;
}

float CentreY(const GameObject& object) {
    return object.box.y + object.box.h / 2.0f;
}

float CentreDistance(const GameObject& a, const GameObject& b) {
    return std::hypot(CentreX(a) - CentreX(b), CentreY(a) - CentreY(b));
}

// Whether the moving x has reached the goal (or gone past it) in the
// direction of travel: a step may be longer than the window around it.
bool Reached(float x, float goal, bool leftwards, float window) {
    // Example: leftwards with goal 100 and window 1, any x up to 101 counts, so an x of 95 after a
    // long step also counts as arrived.
    return leftwards ? x <= goal + window : x >= goal - window;
}

}  // namespace

void Rival::FaceHero(const GenericPlayer& hero) {
    // flip becomes 1 when the boss's left edge lies right of the hero's, and 0 otherwise,
    // including when the two edges match.
    flip = box.x > hero.box.x ? 1 : 0;
}

void Rival::Cut(float width, float height, int32_t damage, GenericPlayer& hero) {
    // The reach is width by height from the boss's top, just before his left edge when Facing() is
    // true and from his right edge otherwise; every call that overlaps the hero damages him.
    const GenericRect<float> reach{Facing() ? box.x - width : box.x + box.w, box.y, width, height};
    if (RectsOverlap(reach, hero.box))
        hero.NotifyDamage(this, damage);
}

void Rival::Rush(GenericPlayer& hero) {
    // Rush states: kRush sets up, 69 runs at the hero until one of two cuts fits, 70 holds the
    // wind-up, 71 and 72 are the two cuts and 73 is the anti-air cut.
    switch (behaviorId) {
    case kRush:
        FaceHero(hero);
        Loop(animation, 1, 4, 0.5f);
        behaviorId = 69;
        break;
    case 69: {
        // The hero's point nearest to the boss's head.
        const float headX = CentreX(*this);
        const float nearX = std::clamp(headX, hero.box.x, hero.box.x + hero.box.w);
        const float nearY = std::clamp(box.y, hero.box.y, hero.box.y + hero.box.h);
        // Both offsets are truncated to whole units before the angle and the squared distance are
        // taken.
        const int32_t dx = tarn::TruncateToInt(nearX - headX);
        const int32_t dy = tarn::TruncateToInt(nearY - box.y);
        float angle = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
        // Wraps atan2's result into 0 to 2π, so a nearest point above the head (dy < 0) gives an
        // angle between π and 2π.
        if (angle < 0.0f)
            angle += 2.0f * kPi;
        // The square of a distance across a level passes an int.
        const int64_t squared = int64_t{dx} * dx + int64_t{dy} * dy;
        // Anti-air needs the point within 140 units (140² = 19600) and inside the angle band,
        // whose two ends both lie between π and 2π, so only a point above the head qualifies.
        // Example: dx 0, dy -100 gives 10000 and about 4.71, inside the band; dx -100, dy -20
        // gives about 3.34, below it.
        if (squared <= 19600 && angle >= 3.9269907f && angle <= 5.497787f) {
            Once(animation, 12, 2, 0.5f);
            timer = 1.7f;
            behaviorId = 73;
        } else if (CentreDistance(*this, hero) <= 48.0f && std::fabs(hero.box.y - box.y) <= 8.0f) {
            Once(animation, 3, 2, 0.5f);
            // The large timer holds case 70 while the wind-up animation plays: only when it ends
            // with the timer still above 10 is the real 1.6 pause set.
            timer = 100.0f;
            behaviorId = 70;
        } else {
            // No cut fits yet: he keeps running the way he faces at 7.5, with speedY 4.
            speedX = Facing() ? -7.5f : 7.5f;
            speedY = 4.0f;
        }
        break;
    }
    case 70:
        if (animation.IsAnimationEnd() && timer > 10.0f)
            timer = 1.6f;
        if (timer <= 0.0f) {
            Once(animation, 4, 3, 0.5f);
            effectVisible = true;
            // The effect is drawn 32 units ahead of the boss on his facing side.
            effectOffset = {Facing() ? -32.0f : 32.0f, 0.0f};
            Once(effectAnimation, 0, 3, 0.5f);
            behaviorId = 71;
        }
        break;
    case 71:
    case 72:
        RushCuts(hero);
        break;
    case 73:
        AntiAirCut(hero);
        break;
    default:
        break;
    }
}

// In 71, row 4 is the first cut and row 5 its follow-through; in 72 a 1.2 pause ends on row 5, row
// 6 is the second cut, and its end returns him to the idle row and kRecover.
void Rival::RushCuts(GenericPlayer& hero) {
    if (behaviorId == 71) {
        // The first cut hurts on every update that shows frame 0 of row 4, with the boss's own
        // contact damage raised to 6 meanwhile.
        if (animation.sprY == 4 && animation.sprX == 0) {
            superSpiky = true;
            dmg = 6;
            Cut(42.0f, 42.0f, 4, hero);
        }
        if (!animation.IsAnimationEnd())
            return;
        // The end of each row drops the effect and puts contact damage back to 3.
        effectVisible = false;
        superSpiky = false;
        dmg = 3;
        if (animation.sprY == 4) {
            Once(animation, 5, 2, 0.5f);
        } else if (animation.sprY == 5) {
            timer = 1.2f;
            behaviorId = 72;
        }
        return;
    }
    // State 72 with row 5 still shown: wait out the 1.2 pause, then start row 6 and the second
    // effect.
    if (animation.sprY == 5) {
        if (timer <= 0.0f) {
            Once(animation, 6, 3, 0.5f);
            effectVisible = true;
            effectOffset = {Facing() ? -32.0f : 32.0f, 0.0f};
            Once(effectAnimation, 1, 3, 0.5f);
        }
        return;
    }
    if (animation.sprY != 6)
        return;
    // The second cut is tested once frame 1 is entered: frameEnd set while sprX is 1.
    if (animation.frameEnd && animation.sprX == 1) {
        superSpiky = true;
        dmg = 3;
        Cut(32.0f, 32.0f, 3, hero);
    }
    if (animation.IsAnimationEnd()) {
        superSpiky = false;
        // Leaves timer at 9 on entering kRecover.
        timer = 9.0f;
        effectVisible = false;
        animation.SetAnimation(0, 1, -1.0f);
        behaviorId = kRecover;
    }
}

// Entered from state 73 with row 12 and a 1.7 timer: when the timer runs out, one upward strike is
// tested and row 13 starts; the end of row 13 puts him back to idle and kRecover.
void Rival::AntiAirCut(GenericPlayer& hero) {
    if (animation.sprY == 12 && timer <= 0.0f) {
        superSpiky = true;
        dmg = 6;
        // A 3-wide, 48-tall column over the head whose top is box.h + 26 above his top: with box.h
        // 30 it spans from 56 to 8 units above him. It starts at box.x when facing left, 10
        // further right otherwise.
        const GenericRect<float> reach{Facing() ? box.x : box.x + 10.0f, box.y - box.h - 26.0f, 3.0f, 48.0f};
        if (RectsOverlap(reach, hero.box))
            hero.NotifyDamage(this, 6);
        effectVisible = true;
        Once(effectAnimation, 3, 3, 0.4f);
        effectOffset = {0.0f, -32.0f};
        Once(animation, 13, 3, 0.4f);
    } else if (animation.sprY == 13 && animation.IsAnimationEnd()) {
        timer = 9.0f;
        effectVisible = false;
        animation.SetAnimation(0, 1, -1.0f);
        superSpiky = false;
        dmg = 3;
        behaviorId = kRecover;
    }
}

// Parabola factor for ArcJump, peaking kJumpHeight above the start at mid-way. Example: a 100-unit
// jump has a half of 50 and a factor of 32 / 2500 = 0.0128; at d = 50 the offset is 0.0128 × 50 ×
// (50 − 100) = −32. The floor of 1 keeps a zero-length jump from dividing by zero.
float Rival::ArcFactor() const {
    const float half = std::max(1.0f, std::hypot(jumpTo.x - jumpFrom.x, jumpTo.y - jumpFrom.y)) / 2.0f;
    return kJumpHeight / (half * half);
}

// The same parabola, but its peak scales with the jump's share of kArenaWidth: a full-width jump
// peaks 64 above the start, a half-width one 32.
float Rival::EdgeArcFactor() const {
    const float length = std::max(1.0f, std::hypot(jumpTo.x - jumpFrom.x, jumpTo.y - jumpFrom.y));
    const float half = length / 2.0f;
    return length / kArenaWidth * kEdgeJumpHeight / (half * half);
}

// One update of an arc jump. Height follows the remaining horizontal distance d to the goal rather
// than time, so the arc tracks x wherever speedX and walls put it. Returns true on landing, false
// while airborne and when a dive starts.
bool Rival::ArcJump(float k, bool guarded, bool randomDive, GenericPlayer& hero) {
    const float length = std::max(1.0f, std::hypot(jumpTo.x - jumpFrom.x, jumpTo.y - jumpFrom.y));
    // d never drops below 0.8, so near the goal y stays a little above the start height until the
    // landing test passes.
    const float d = std::max(0.8f, std::fabs(box.x - jumpTo.x));
    box.y = jumpFrom.y + k * d * (d - length);
    speedX = Facing() ? -jumpSpeedX : jumpSpeedX;
    speedY = 0.0f;
    animation.sprY = 2;
    // Frame 1 shows while d is at least the full length, at or behind the take-off point; frame 0
    // shows for the rest of the arc.
    animation.sprX = length <= d ? 1 : 0;
    if (guarded)
        noHitReaction = true;
    // A strip 4 wide and 100 tall, hanging from his top on his centre line; the hero inside it
    // triggers the dive.
    const GenericRect<float> below{CentreX(*this) - 2.0f, box.y, 4.0f, 100.0f};
    if (diveArmed && RectsOverlap(below, hero.box)) {
        // randomDive selects the engine's Random, otherwise std::rand, which gives 0 to 999.
        // Example: r = 500 gives an upward fallSpeed of −7; the range spans about −6 to −8.
        const int32_t r = randomDive ? Random::Int(0, 1000) : std::rand() % 1000;
        dmg = 4;
        behaviorId = 97;
        fallSpeed = -6.0f - 2.0f * static_cast<float>(r) / 1000.0f;
        Once(animation, 7, 2, 0.4f);
        speedX = 0.0f;
        noHitReaction = false;
        return false;
    }
    // A wall short of the goal ends the jump where it stopped him: a long
    // frame's step may stop more than the window away from it.
    if (!wallStopped && !Reached(box.x, jumpTo.x, Facing(), 1.0f))
        return false;
    // Landing snaps back to the take-off height, dropping whatever is left of the arc.
    box.y = jumpFrom.y;
    animation.SetAnimation(0, 1, -1.0f);
    noHitReaction = false;
    return true;
}

// kEscapeJump picks the goal; every later call advances the arc until he lands, then he waits 4 in
// kDeciding, facing the hero.
void Rival::EscapeJump(GenericPlayer& hero) {
    if (behaviorId == kEscapeJump) {
        animation.sprX = 0;
        animation.canRepeat = false;
        // He lands inside the far edge by the arena width over 2.6: a 260-wide arena gives 100.
        const int32_t toMiddle = static_cast<int32_t>(static_cast<float>(arenaRight - arenaLeft) / 2.6f);
        // He heads for the edge that is further from him; flip 1 goes toward arenaLeft.
        if (std::fabs(box.x - static_cast<float>(arenaLeft)) > std::fabs(box.x - static_cast<float>(arenaRight))) {
            jumpTo.x = static_cast<float>(arenaLeft + toMiddle);
            flip = 1;
        } else {
            jumpTo.x = static_cast<float>(arenaRight - toMiddle);
            flip = 0;
        }
        jumpTo.y = box.y;
        jumpFrom.x = box.x;
        edgeWalkSpeed = 10.0f;
        behaviorId = 77;
        return;
    }
    if (ArcJump(ArcFactor(), true, true, hero)) {
        timer = 4.0f;
        FaceHero(hero);
        behaviorId = kDeciding;
    }
}

// Edge dash states: kEdgeJump aims at the far edge itself, 79 arcs there, 80 waits 2 and then
// charges for 4 with sparks, 81 dashes across, and 82 turns him round into kDeciding.
void Rival::EdgeDash(float dt, GenericPlayer& hero) {
    switch (behaviorId) {
    case kEdgeJump:
        animation.sprX = 0;
        animation.canRepeat = false;
        // The dive during this jump is armed on about half the tries.
        diveArmed = Random::Int(0, 1000) < 500;
        if (std::fabs(box.x - static_cast<float>(arenaLeft)) > std::fabs(box.x - static_cast<float>(arenaRight))) {
            jumpTo.x = static_cast<float>(arenaLeft);
            flip = 1;
        } else {
            jumpTo.x = static_cast<float>(arenaRight);
            flip = 0;
        }
        jumpTo.y = box.y;
        jumpFrom.x = box.x;
        edgeWalkSpeed = 8.0f;
        behaviorId = 79;
        break;
    case 79:
        if (ArcJump(EdgeArcFactor(), false, true, hero)) {
            timer = 2.0f;
            behaviorId = 80;
            FaceHero(hero);
        }
        break;
    case 80:
        // The row test stops the charge from restarting once it runs; the fresh 4 then times the
        // charge.
        if (timer <= 0.0f && animation.sprY != 10) {
            Loop(animation, 10, 2, 0.9f);
            timer = 4.0f;
        }
        if (animation.sprY != 10)
            break;
        // A spark 5 units ahead of him and 9 above his top each time frame 0 ends.
        if (animation.frameEnd && animation.lastFrame == 0)
            SpawnAnimatedParticle(tarn::TruncateToInt(Facing() ? box.x - 5.0f : box.x + 5.0f),
                                  tarn::TruncateToInt(box.y - 9.0f), 0.0f, 0.0f, 4, 0.8f, 0, kChargeSpark);
        if (timer <= 0.0f && animation.IsAnimationEnd()) {
            Once(animation, 11, 2, 0.5f);
            dashSpeed = 45.0f;
            effectVisible = true;
            Once(effectAnimation, 2, 2, 0.5f);
            effectOffset = {Facing() ? -32.0f : 32.0f, 0.0f};
            // The zero timer makes the first dash update spawn an after-image at once.
            timer = 0.0f;
            behaviorId = 81;
        }
        break;
    case 81:
        Dash(dt, hero);
        break;
    case 82:
        timer = 4.0f;
        flip = flip == 1 ? 0 : 1;
        behaviorId = kDeciding;
        break;
    default:
        break;
    }
}

// Speed starts at dashSpeed and never falls below 8, while dashSpeed drops 9 per unit of dt: from
// 45 it reaches 8 after about 4.1. He cuts on every update and stops near the edge he faces, or
// when the move leaves speedX at zero.
void Rival::Dash(float dt, GenericPlayer& hero) {
    const float edge = static_cast<float>(Facing() ? arenaLeft : arenaRight);
    const float rest = std::fabs(edge - box.x + box.w / 2.0f) + 32.0f;
    speedX = std::max(8.0f, dashSpeed) * (Facing() ? -1.0f : 1.0f);
    dashSpeed -= 9.0f * dt;
    if (timer <= 0.0f) {
        // After-images, closer together near the start of the dash.
        Particle* image = SpawnAnimatedParticle(
            tarn::TruncateToInt(Facing() ? box.x + 12.0f : box.x - 12.0f),
            tarn::TruncateToInt(box.y + box.h - 32.0f + 1.0f), 0.0f, 0.0f, 5, 0.8f, 0, kAfterImage);
        if (image && Facing())
            image->sprite.SetFlip(SDL_FLIP_HORIZONTAL);
        // The gap to the next after-image grows as rest shrinks: a rest equal to kArenaWidth gives
        // 0.5, and a rest near its floor of 32 gives almost 1.5.
        timer = 1.5f - rest / kArenaWidth;
    }
    Cut(24.0f, 16.0f, 4, hero);
    if (PoolManager* pools = blocks::Pools())
        Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, 0.5f);
    // The stop point lies a box width inside the left edge or half a width inside the right one,
    // and counts within 4.
    const float stop = Facing() ? edge + box.w : edge - box.w / 2.0f;
    if (speedX == 0.0f || Reached(box.x, stop, Facing(), 4.0f)) {
        animation.SetAnimation(0, 1, -1.0f);
        effectVisible = false;
        behaviorId = 82;
    }
}

// kJumpAcross waits for a zero timer and the ground, then heads for the arena edge on the side
// away from the hero: an arc (96) beyond 52 units, a walk at 9 (99) beyond 16, and otherwise only
// a 2 pause facing back (100). 97 and 98 are the dive that an arc can turn into.
void Rival::JumpAcross(float dt, GenericPlayer& hero) {
    switch (behaviorId) {
    case kJumpAcross: {
        if (timer > 0.0f || !onGround)
            break;
        if (CentreDistance(*this, hero) >= 80.0f && box.y < jumpFrom.y - 14.0f) {
            // Up on a ledge, far from the hero: he only turns and waits.
            FaceHero(hero);
            speedX = 0.0f;
            break;
        }
        animation.sprX = 0;
        animation.canRepeat = false;
        behaviorId = 96;
        diveArmed = Random::Int(0, 1000) < 500;
        if (hero.box.x > box.x) {
            jumpTo.x = static_cast<float>(arenaLeft);
            flip = 1;
        } else {
            jumpTo.x = static_cast<float>(arenaRight);
            flip = 0;
        }
        jumpTo.y = box.y;
        jumpFrom.x = box.x;
        edgeWalkSpeed = jumpSpeedX;
        // jumpTo.y equals box.y, so this is the horizontal distance alone. Example: 40 walks, 10
        // only turns him round.
        const float length = std::hypot(jumpTo.x - jumpFrom.x, jumpTo.y - jumpFrom.y);
        if (length > 52.0f)
            break;
        if (length <= 16.0f) {
            animation.SetAnimation(0, 1, -1.0f);
            timer = 2.0f;
            flip = flip == 1 ? 0 : 1;
            behaviorId = 100;
        } else {
            Loop(animation, 1, 2, 0.5f);
            edgeWalkSpeed = 9.0f;
            behaviorId = 99;
        }
        break;
    }
    case 96:
        if (ArcJump(ArcFactor(), true, false, hero)) {
            timer = 2.0f;
            flip = flip == 1 ? 0 : 1;
            behaviorId = 100;
        }
        break;
    case 97:
    case 98:
        Dive(dt, hero);
        break;
    case 99:
        speedY = 0.0f;
        speedX = Facing() ? -edgeWalkSpeed : edgeWalkSpeed;
        // The walk ends on a wall or within 1 of the edge, snapped back to jumpFrom.y.
        if (wallStopped || Reached(box.x, jumpTo.x, Facing(), 1.0f)) {
            box.y = jumpFrom.y;
            animation.SetAnimation(0, 1, -1.0f);
            timer = 2.0f;
            flip = flip == 1 ? 0 : 1;
            behaviorId = 100;
        }
        break;
    case 100:
        if (timer <= 0.0f) {
            // Contact damage goes back to 3, since a dive leaves it at 4.
            dmg = 3;
            behaviorId = kDeciding;
            timer = 0.5f;
            FaceHero(hero);
        }
        break;
    default:
        break;
    }
}

// 97 waits for the negative fallSpeed from ArcJump to turn positive, then adds 6 × dt and starts
// row 8 as 98. In 98, row 8 gives way to the landing row 9 on ground within 1.5 of floorY, and the
// end of row 9 returns him to kRecover.
void Rival::Dive(float dt, GenericPlayer& hero) {
    if (behaviorId == 97) {
        if (fallSpeed > 0.0f) {
            fallSpeed += 6.0f * dt;
            Once(animation, 8, 2, 0.5f);
            behaviorId = 98;
        }
        return;
    }
    if (animation.sprY == 8 && onGround && std::fabs(static_cast<float>(floorY) - box.y) <= 1.5f)
        Once(animation, 9, 2, 0.5f);
    if (animation.sprY == 9 && animation.IsAnimationEnd()) {
        dmg = 3;
        behaviorId = kRecover;
        FaceHero(hero);
        animation.SetAnimation(0, 1, -1.0f);
        timer = 2.0f;
    }
}

// kSlam sets up the push and enters 102. Later calls run sceneStep 1, a wait of 1, then sceneStep
// 2, a push lasting 4, which ends with the hero released by scheduled events and the boss in
// kJumpAcross.
void Rival::Slam(GenericPlayer& hero) {
    if (behaviorId == kSlam) {
        hitCount = 0;
        hero.SetFreezee(true);
        sceneStep = 1;
        timer = 1.0f;
        behaviorId = 102;
        // s is 1 with the hero to the right; the hero looks that way, the boss faces the other
        // way, and he moves at 4 with the sign opposite to s.
        const int32_t s = hero.box.x > box.x ? 1 : 0;
        hero.lookDir = s;
        flip = 1 - s;
        animation.SetAnimation(19, 1, -1.0f);
        speedX = s == 1 ? -4.0f : 4.0f;
        if (PoolManager* pools = blocks::Pools()) {
            // A probe 16 units along speedX: any object colliding there marks a wall behind him,
            // and the box is then restored. A wall doubles the push on the hero.
            const GenericRect<float> kept = box;
            box.x += 4.0f * speedX;
            wallBehind = !Collision::GetCollidingObjects(this, *pools, GameWide().collisionPoolId, true).empty();
            box = kept;
        }
        SlamPush(hero);
        hero.forceSpeed = (wallBehind ? 2.0f : 1.0f) * (Facing() ? -5.5f : 5.5f);
        return;
    }
    if (sceneStep == 1 && timer <= 0.0f) {
        sceneStep = 2;
        timer = 4.0f;
    }
    if (sceneStep != 2)
        return;
    // Each update of step 2 re-aims from the hero's lookDir, renews the push and holds the last
    // frame of row 19 until the timer of 4 runs out.
    flip = hero.lookDir == 1 ? 0 : 1;
    SlamPush(hero);
    hero.forceSpeed = (wallBehind ? 2.0f : 1.0f) * (Facing() ? -4.0f : 4.0f);
    animation.SetAnimation(19, animation.maxFrames, -1.0f);
    speedX = Facing() ? 4.0f : -4.0f;
    if (timer > 0.0f)
        return;
    sceneStep = 0;
    // The hero gets himself back a moment later; the scheduler holds no
    // pointer to him, as the level may end first.
    EventScheduler& events = EventScheduler::GetInstance();
    // The event added with 1.0 clears the walking lock; the one added with 2.0 restores the sprite
    // and lifts the freeze. Both do nothing when there is no current player.
    events.Add(
        [] {
            if (GenericPlayer* current = GetCurrentPlayer()) {
                current->ForceSprite(0, 0, false);
                current->SetFreezee(false);
            }
        },
        2.0f, 0);
    events.Add(
        [] {
            if (GenericPlayer* current = GetCurrentPlayer())
                current->forceWalking = false;
        },
        1.0f, 0);
    timer = 0.0f;
    // The zero timer lets kJumpAcross start at once if he is on the ground.
    behaviorId = kJumpAcross;
}

void Rival::SlamPush(GenericPlayer& hero) {
    // Slam calls this on entry and on every update of step 2, so the walking lock and forced
    // sprite are renewed throughout.
    hero.forceWalking = true;
    hero.ForceSprite(2, 18, true);
}
