#include "game/actors/monsters/Ranged.h"

#include <cmath>

#include "engine/util/Random.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/RobotSupport.h"

namespace {
constexpr float kWalkSpeed = 6.0f;
constexpr float kPhaseTime = 2.0f;
constexpr float kAfterThrowTime = 4.0f;
constexpr int32_t kStandRow = 0;
constexpr int32_t kWalkRow = 1;
constexpr int32_t kWindUpRow = 2;
constexpr int32_t kThrowRow = 3;
constexpr int32_t kHurtRow = 5;
}  // namespace

Ranged::Ranged() {
    OBJ_REGISTER();
}

// Delegates to the protected constructor, which does not register, so each public constructor
// registers exactly once; StillRanged's constructor relies on this as well.
Ranged::Ranged(float x, float y) : Ranged(x, y, 0) {
    OBJ_REGISTER();
}

Ranged::Ranged(float x, float y, int32_t classNumber) : Monster(x, y, classNumber, 0) {}

// The map's robot has one hit of health and no phase running, so its first update goes straight to
// MyBehavior's switch.
Ranged Ranged::ForMap(float x, float y) {
    Ranged robot(x, y);
    robot.LoadSprites();
    robot.health = 1;
    robot.phaseTimer = 0.0f;
    robot.seeTimer = 0.0f;
    return robot;
}

void Ranged::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kEffectSheet);
    masterchangedirDelay = 2.0f;
    health = 1;
    todo = kPatrol;
    box.h = 20.0f;
    RenderOffsetY = 12;
    RenderOffsetX = 1;
    solid = false;
}

void Ranged::Die(GameObject*) {
    robots::BreakInHalves(*this);
}

void Ranged::Damaged(GameObject*, int32_t amount) {
    robots::KnockBack(*this, amount, kHurtRow);
}

// Starts the four-frame throw row and clears Attacked so that OnAttack throws only once. Until
// OnAttack sets kBusy, MyBehavior treats the robot as kAfterAttack.
void Ranged::Attack() {
    todo = kAfterAttack;
    Attacking = true;
    Attacked = false;
    sprY = kThrowRow;
    sprX = 0;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = 1.5f;
}

void Ranged::Throw() {
    robots::ThrowStar(*this, {box.x, box.y - 2.0f}, dir == 1 ? -robots::kStarSpeed : robots::kStarSpeed);
}

bool Ranged::OnAttack() {
    Attacking = false;
    // Attacked limits this to one star per Attack. The robot then stands busy in phase 3 for
    // kAfterThrowTime (4), followed by phase 4 for kPhaseTime.
    if (!Attacked) {
        Throw();
        todo = kBusy;
        phase = 3;
        phaseTimer = kAfterThrowTime;
    }
    Attacked = true;
    return true;
}

void Ranged::AnimationEnd() {
    Attacking = false;
    walking = false;
    sprY = kStandRow;
    sprX = 0;
    MaxFrames = 0;
}

void Ranged::ChangeDir(GenericRect<float> ahead) {
    // While busy in the phases it neither turns nor jumps, and changedirDelay is left unchanged.
    if (todo == kBusy)
        return;
    if (!ForceChangeDir && todo == kPatrol && !ProbeSolid(ahead)) {
        // Nothing overhead ahead: jump whatever stopped it.
        jumping = true;
        OnGround = false;
        jumpspeed = -10.0f;
    } else {
        ForceChangeDir = false;
        dir = 1 - dir;
    }
    changedirDelay = masterchangedirDelay;
}

void Ranged::StartPhases() {
    sprY = kStandRow;
    sprX = 0;
    MaxFrames = 1;
    phaseTimer = kPhaseTime;
    todo = kBusy;
    phase = 1;
}

void Ranged::EndLastPhase() {
    todo = kWait;
    AttackDelay = 0.0f;
    // The wait is 4 plus a tenth of the draw: a draw of 25 gives 6.5 before kWait turns the robot
    // toward the hero.
    checkDelay = 4.0f + static_cast<float>(Random::Int(0, 60)) / 10.0f;
}

bool Ranged::RunPhase(float dt) {
    // With no time left it returns false at once, so MyBehavior goes on with its normal states.
    if (phaseTimer <= 0.0f)
        return false;
    // Each running update pins a single frame: the throw pose in phases 2 and 3, and standing
    // otherwise.
    sprY = phase == 2 || phase == 3 ? kThrowRow : kStandRow;
    MaxFrames = 1;
    sprX = 0;
    phaseTimer -= dt;
    if (phaseTimer > 0.0f)
        return true;
    switch (phase) {
        case 1:
            phaseTimer = kPhaseTime;
            phase = 2;
            break;
        case 2:
            todo = kWindUp;
            sprY = kWindUpRow;
            sprX = 0;
            MaxFrames = 2;
            SprDelay = SprMaxDelay = 0.9f;
            break;
        case 3:
            phase = 4;
            phaseTimer = kPhaseTime;
            break;
        default:
            EndLastPhase();
            break;
    }
    return true;
}

void Ranged::MyBehavior(float dt, float* sxp, float*) {
    if (RunPhase(dt))
        return;
    seeTimer -= dt;
    const GameObject* hero = robots::Hero();
    switch (todo) {
        case kPatrol:
            robots::LookForHero(*this, seeTimer, {box.x - 60.0f, box.y - 8.0f, 120.0f, 34.0f});
            // The attack box is 32 by 34 on the side the robot faces. Phases start only once
            // AttackDelay is spent, and the walking speed is still set on this update.
            if (robots::HeroMeets({dir == 1 ? box.x - 32.0f : box.x, box.y - 16.0f, 32.0f, 34.0f}) &&
                AttackDelay <= 0.0f)
                StartPhases();
            *sxp = dir != 0 ? -kWalkSpeed : kWalkSpeed;
            break;
        case kAfterAttack:
            sprY = kWalkRow;
            sprX = 0;
            MaxFrames = 4;
            // Shows the walk row and checks the way back. If it is solid the robot patrols again;
            // otherwise it turns, forces the next ChangeDir and waits 3.
            if (robots::ReturnProbe(*this)) {
                todo = kPatrol;
            } else {
                ForceChangeDir = true;
                checkDelay = 3.0f;
                dir = 1 - dir;
                todo = kWait;
            }
            break;
        case kWait:
            // When the wait ends it turns toward the hero (dir 1 when the hero is to its left) and
            // sets AttackDelay to 1.5 before phases can start again. It keeps walking while it
            // waits.
            if (checkDelay <= 0.0f) {
                if (hero)
                    dir = hero->box.x < box.x ? 1 : 0;
                todo = kPatrol;
                AttackDelay = 1.5f;
            }
            *sxp = dir != 0 ? -kWalkSpeed : kWalkSpeed;
            break;
        case kHurt:
            if (checkDelay <= 0.0f)
                todo = kPatrol;
            break;
        default:
            break;
    }
    // Not reached while a phase runs, so the kWait and kHurt timers pause during the phases.
    checkDelay -= dt;
}

StillRanged::StillRanged() {
    OBJ_REGISTER();
}

// Passes class number 3 instead of the 0 that Ranged uses.
StillRanged::StillRanged(float x, float y) : Ranged(x, y, 3) {
    OBJ_REGISTER();
}

StillRanged StillRanged::ForMap(float x, float y) {
    StillRanged robot(x, y);
    robot.LoadSprites();
    robot.health = 1;
    return robot;
}

// Unlike Ranged, it cannot jump and starts with no phase running.
void StillRanged::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kEffectSheet);
    masterchangedirDelay = 2.0f;
    health = 1;
    todo = kPatrol;
    phaseTimer = 0.0f;
    CanJump = false;
    box.h = 20.0f;
    RenderOffsetY = 11;
    RenderOffsetX = 2;
}

bool StillRanged::OnAttack() {
    if (!Attacked) {
        Throw();
        Attacking = false;
        walking = false;
        sprY = kThrowRow;
        sprX = 0;
        MaxFrames = 1;
        todo = kBusy;
        phase = 3;
        phaseTimer = kAfterThrowTime;
    }
    Attacked = true;
    return true;
}

// There is no kWait: it goes straight back to watching, and AttackDelay 8 holds off the next
// cycle.
void StillRanged::EndLastPhase() {
    todo = kPatrol;
    AttackDelay = 8.0f;
}

// Runs only when no phase is running, and treats kAfterAttack like kPatrol. Distance is measured
// between centres along x only, so height does not matter: centres 50 apart start the phases once
// AttackDelay is spent. On each such update it faces the hero and never moves; with no hero, the
// speed is left untouched.
void StillRanged::MyBehavior(float dt, float* sxp, float*) {
    if (RunPhase(dt))
        return;
    const GameObject* hero = robots::Hero();
    if (todo == kHurt) {
        if (checkDelay <= 0.0f)
            todo = kPatrol;
        checkDelay -= dt;
    } else if ((todo == kPatrol || todo == kAfterAttack) && hero) {
        const float across = std::fabs((box.x + box.w * 0.5f) - (hero->box.x + hero->box.w * 0.5f));
        if (across <= kReach && AttackDelay <= 0.0f)
            StartPhases();
        dir = box.x > hero->box.x ? 1 : 0;
        *sxp = 0.0f;
    }
}
