#include "game/actors/monsters/PyroBot.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/RobotSupport.h"

namespace {
constexpr float kWalkSpeed = 5.0f;
constexpr float kCloseReach = 14.0f;
constexpr float kTurnAwayDelay = 20.0f;
constexpr int32_t kWalkRow = 1;
constexpr int32_t kWindUpRow = 2;
constexpr int32_t kFlameRow = 3;
constexpr int32_t kHurtRow = 4;
}  // namespace

PyroBot::PyroBot() {
    OBJ_REGISTER();
}

PyroBot::PyroBot(float x, float y) : Monster(x, y, 15, 0) {
    OBJ_REGISTER();
}

// Builds the map's robot by value with three hits of health and seeTimer at 0, so it may look for
// the hero on its first update.
PyroBot PyroBot::ForMap(float x, float y) {
    PyroBot robot(x, y);
    robot.LoadSprites();
    robot.health = 3;
    robot.chanceDirOnAttack = true;
    robot.seeTimer = 0.0f;
    return robot;
}

void PyroBot::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kEffectSheet);
    todo = kWalk;
    masterchangedirDelay = 4.0f;
    BlinkOnDamage = true;
    box.h = 20.0f;
    RenderOffsetY = 12;
    RenderOffsetX = 2;
    solid = false;
    MonsterCollision = false;
    forceMonsterCollision = false;
    CanJump = false;
    jumpspeed = 0.0f;
    fxsprSizeY = 16;
    fxsprY = 0;
    fxOffsetY = -12.0f;
    fxOffsetX[0] = -12.0f;
    fxOffsetX[1] = 24.0f;
}

void PyroBot::Die(GameObject*) {
    robots::BreakInHalves(*this);
}

void PyroBot::Damaged(GameObject*, int32_t amount) {
    robots::KnockBack(*this, amount, kHurtRow);
}

void PyroBot::Attack() {
    // Each call before the count reaches kFlameStart adds one. MyBehavior zeroes the count when
    // the wind-up starts, so the sixth call finds exactly 5 and starts the flame row.
    if (flameCount == kFlameStart) {
        Attacking = true;
        // Resets the flame tip so ShowFlameTip can switch it on again for this flame.
        fxsprY = 0;
        sprY = kFlameRow;
        sprX = 0;
        MaxFrames = 3;
        SprDelay = 2.0f;
        SprMaxDelay = 1.0f;
    } else {
        flameCount += 1.0f;
    }
}

// Only the flame row counts here; the end of the wind-up or hurt row changes nothing. From 5 the
// count needs four more finished flame rows to reach kFlameEnd, or fewer if Attack also adds to
// it.
void PyroBot::AnimationEnd() {
    if (sprY != kFlameRow)
        return;
    flameCount += 1.0f;
    if (flameCount >= kFlameEnd) {
        Attacking = false;
        walking = false;
        sprY = kWalkRow;
        sprX = 0;
        MaxFrames = 0;
        todo = kWalk;
    }
}

void PyroBot::ShowFlameTip() {
    // The flame's second row shows once it has left the nozzle.
    if (sprX >= 1 && Attacking && fxsprY == 0)
        fxsprY = 1;
}

GenericRect<float> PyroBot::FlameRect() const {
    // dir 1 walks left, since MyBehavior moves it by -kWalkSpeed, so the flame lies 32 wide to the
    // left of the box; otherwise it starts at the right edge. With dir 1 and box.x 100, the flame
    // spans x 66 to 98 after the RenderOffsetX shift of 2.
    const float x = dir == 1 ? box.x - 32.0f : box.x + box.w;
    return {x - static_cast<float>(RenderOffsetX), box.y + 12.0f, 32.0f, 4.0f};
}

void PyroBot::PrepareAttackIdle() {
    ShowFlameTip();
    GameObject* hero = robots::Hero();
    // Deals the damage on every call while the flame is on and overlaps the hero, and passes no
    // source object.
    if (Attacking && hero && robots::HeroMeets(FlameRect()))
        hero->NotifyDamage(nullptr, kFlameDamage);
}

// Ignores the rectangle ahead: the robot simply turns and then waits masterchangedirDelay (4)
// before the next turn.
void PyroBot::ChangeDir(GenericRect<float>) {
    ForceChangeDir = false;
    dir = 1 - dir;
    changedirDelay = masterchangedirDelay;
}

void PyroBot::MyBehavior(float dt, float* sxp, float*) {
    GameObject* hero = robots::Hero();
    seeTimer -= dt;
    if (sprX > 0)
        ShowFlameTip();
    const float cx = box.x + box.w * 0.5f;
    switch (todo) {
        case kWalk: {
            // Probes an 8 by 8 cell below the feet on the side it walks toward. If nothing solid
            // is there, it turns and ends the update without setting a speed, so it never walks
            // off the ledge.
            const bool ground = ProbeSolid({dir == 1 ? cx - 8.0f : cx + box.w + 8.0f, box.y + box.h + 8.0f, 8.0f, 8.0f});
            if (!ground) {
                dir = 1 - dir;
                return;
            }
            robots::LookForHero(*this, seeTimer, {cx - 60.0f, box.y - 8.0f, 120.0f, 48.0f});
            // The close box is 54 wide and 34 tall around the centre; while the hero is outside
            // it, or while the robot is airborne, it keeps walking. Inside the box, hero is
            // non-null because HeroMeets just returned true for the same player.
            if (!OnGround || !robots::HeroMeets({cx - 27.0f, box.y - 8.0f, 54.0f, 34.0f})) {
                *sxp = dir != 0 ? -kWalkSpeed : kWalkSpeed;
            } else if (robots::FacesHero(*this, *hero) || robots::CentreDistance(box, hero->box) <= kCloseReach) {
                // A new wind-up waits for AttackDelay to run out, and flameCount restarts at 0 for
                // Attack to count from.
                if (AttackDelay <= 0.0f) {
                    todo = kWindUp;
                    sprY = kWindUpRow;
                    sprX = 0;
                    AttackDelay = 1.0f;
                    MaxFrames = 1;
                    SprDelay = SprMaxDelay = 0.9f;
                    flameCount = 0.0f;
                }
            } else {
                // The hero is close but behind it and outside kCloseReach, so the robot turns and
                // keeps the new facing for the long kTurnAwayDelay.
                changedirDelay = kTurnAwayDelay;
                dir = 1 - dir;
                return;
            }
            break;
        }
        // Reached only from kHurt. With solid ground on the way back it walks again; otherwise it
        // turns, forces the next ChangeDir and wanders for a checkDelay of 5.
        case kAfterFlame:
            if (robots::ReturnProbe(*this)) {
                todo = kWalk;
            } else {
                changedirDelay = 2.0f;
                ForceChangeDir = true;
                checkDelay = 5.0f;
                dir = 1 - dir;
                todo = kWander;
            }
            break;
        case kWander:
            if (checkDelay <= 0.0f)
                todo = kWalk;
            else
                *sxp = dir != 0 ? -kWalkSpeed : kWalkSpeed;
            break;
        case kHurt:
            if (checkDelay <= 0.0f)
                todo = kAfterFlame;
            break;
        default:
            break;
    }
    // Counts down on every update except when kWalk returns early; kWander and kHurt both end when
    // it runs out.
    checkDelay -= dt;
}
