#include "game/actors/monsters/MeleeBot.h"

#include "engine/util/Random.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/RobotSupport.h"

namespace {
constexpr float kWalkSpeed = 5.0f;
constexpr float kPunchReach = 20.0f;
// So close that it punches even facing away.
constexpr float kCloseReach = 14.0f;
// The turn countdown used when the hero is in reach but behind the robot.
constexpr float kTurnAwayDelay = 20.0f;
constexpr int32_t kHurtRow = 5;
}  // namespace

MeleeBot::MeleeBot() {
    OBJ_REGISTER();
}

MeleeBot::MeleeBot(float x, float y) : Monster(x, y, 1, 0) {
    OBJ_REGISTER();
}

MeleeBot MeleeBot::ForMap(float x, float y) {
    MeleeBot robot(x, y);
    robot.LoadSprites();
    robot.health = 3;
    // Lets the effect sheet be drawn over the body while it attacks.
    robot.chanceDirOnAttack = true;
    robot.seeTimer = 0.0f;
    return robot;
}

void MeleeBot::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    fx = blocks::LevelSprite(kEffectSheet);
    todo = kChase;
    masterchangedirDelay = 10.0f;
    BlinkOnDamage = true;
    box.h = 20.0f;
    RenderOffsetY = 12;
    RenderOffsetX = 2;
    solid = false;
    MonsterCollision = true;
    forceMonsterCollision = false;
    CanJump = true;
    // It starts with no vertical speed, and Monster::Update adds gravity from there.
    jumpspeed = 0.0f;
}

void MeleeBot::Die(GameObject*) {
    robots::BreakInHalves(*this);
}

void MeleeBot::Damaged(GameObject* source, int32_t amount) {
    if (source)
        dir = box.x > source->box.x ? 1 : 0;
    robots::KnockBack(*this, amount, kHurtRow);
}

void MeleeBot::Attack() {
    todo = kAfterPunch;
    Attacking = true;
    Attacked = false;
    sprY = 3;
    sprX = 0;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = 1.0f;
}

bool MeleeBot::OnAttack() {
    GameObject* hero = robots::Hero();
    // The blow lands while frame 1 shows, on a 28 x 28 box ahead of the robot. With box.x 100,
    // facing left (dir 1) puts it at x 82 and otherwise at 98, both already moved left by
    // RenderOffsetX 2.
    if (sprX == 1 && hero && Attacking &&
        robots::HeroMeets({(dir == 1 ? box.x - 16.0f : box.x) - static_cast<float>(RenderOffsetX), box.y, 28.0f, 28.0f}))
        hero->NotifyDamage(this, kPunchDamage);
    return false;
}

void MeleeBot::AnimationEnd() {
    // Only the punch row is ended here. The wind-up row's end is left to Monster::Animate, which
    // then calls Attack.
    if (!Attacking)
        return;
    Attacking = false;
    walking = false;
    sprY = 0;
    sprX = 0;
    MaxFrames = 0;
}

void MeleeBot::ChangeDir(GenericRect<float>) {
    dir = 1 - dir;
    changedirDelay = masterchangedirDelay;
}

void MeleeBot::MyBehavior(float dt, float* sxp, float*) {
    GameObject* hero = robots::Hero();
    const float distance = robots::CentreDistance(box, hero->box);
    seeTimer -= dt;
    const float walk = dir != 0 ? -kWalkSpeed : kWalkSpeed;
    switch (todo) {
        case kChase:
            robots::LookForHero(*this, seeTimer, {box.x - 60.0f, box.y - 8.0f, 120.0f, 34.0f});
            // Farther than 20 centre to centre, it walks at 5 in its facing direction. Within 20
            // it punches if it faces the hero or is within 14, and otherwise it turns around.
            if (distance > kPunchReach) {
                *sxp = dir != 0 ? -kWalkSpeed : kWalkSpeed;
            } else if (robots::FacesHero(*this, *hero) || distance <= kCloseReach) {
                // Monster's walking update counts AttackDelay down. Each wind-up resets it to 2
                // and shows the four-frame wind-up row.
                if (AttackDelay <= 0.0f) {
                    todo = kWindUp;
                    sprY = 2;
                    sprX = 0;
                    AttackDelay = 2.0f;
                    MaxFrames = 4;
                    SprDelay = SprMaxDelay = 1.0f;
                }
            } else {
                changedirDelay = kTurnAwayDelay;
                dir = 1 - dir;
                // Returns before the checkDelay countdown at the end of the method.
                return;
            }
            break;
        case kAfterPunch:
            if (robots::ReturnProbe(*this)) {
                todo = kChase;
            } else {
                dir = 1 - dir;
                // Sets the turn countdown to r / 90 + 1, so r 0 gives 1 and r 450 gives 6.
                // ForceChangeDir makes the walking update count it down even while the robot
                // moves.
                const int32_t r = Random::Int(0, 900);
                ForceChangeDir = true;
                checkDelay = 5.0f;
                changedirDelay = static_cast<float>(r) / 90.0f + 1.0f;
                // It wanders for 5 time units of checkDelay before it chases again.
                todo = kWander;
            }
            break;
        case kWander:
            if (checkDelay <= 0.0f)
                todo = kChase;
            else
                *sxp = walk;
            break;
        // Waits out checkDelay, then takes the after-punch check.
        case kHurt:
            if (checkDelay <= 0.0f)
                todo = kAfterPunch;
            break;
        default:
            break;
    }
    checkDelay -= dt;
}
