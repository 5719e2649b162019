/*
 * Runs the update of each non-boss enemy. Update applies gravity, knock-back decay and the
 * hit-flash countdown, then advances the animation. After that it either moves an attacking,
 * knocked-back or winding-up monster without its AI, or hands over to Walk, which probes the
 * terrain, runs the class's MyBehavior, sweeps against blocks and creatures, picks the walk, idle
 * or air row and handles turning. Animate raises FrameAdvanced and AnimationEnd and starts the
 * attack when a wind-up row ends. While a combo runs, monsters with comboFreeze skip all of this.
 * NotifyDamage routes hits to the class hooks.
 */
#include "game/actors/monsters/Monster.h"

#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"

namespace {

// The frame delay the walking, standing and landing rows reload.
constexpr float kRowDelay = 1.5f;
// Gravity stops adding once the vertical speed passes this.
constexpr float kTerminalSpeed = 15.0f;
// Knock-back shrinks toward zero by this much per time unit. With dt 1, a knock-back of 5 goes 3,
// then 1, then 0, since 1 is below the decay and is clamped.
constexpr float kKnockBackDecay = 2.0f;
// Jump speeds are negative because down is positive.
constexpr float kWallJump = -10.0f;
constexpr float kGapJump = -15.0f;
constexpr int32_t kAirRow = 4;
constexpr int32_t kComboPullRow = 5;
constexpr int32_t kComboHoldState = 9;

}  // namespace

Monster::Monster() {
    typeNumber = TypeId<Monster>();
}

// The box's top sits 16 above y, so y 100 gives a box from 84 to 108.
Monster::Monster(float x, float y, int32_t classNumber, int32_t deadMobRow)
    : deadMobRow(deadMobRow), health(3), classNumber(classNumber) {
    typeNumber = TypeId<Monster>();
    box = {x, y - 16.0f, 12.0f, 24.0f};
    solid = false;
    changedirDelay = masterchangedirDelay;
    warningSprite = blocks::LevelSprite(kWarningSheet);
}

bool Monster::Is(int32_t type) {
    // Answers to the comboable type only while canCombo is set.
    return type == TypeId<Monster>() || type == typeNumber || (canCombo && type == kTypeComboable);
}

void Monster::ComboFreezeStep(float dt) {
    GameWideState& game = GameWide();
    if (game.comboStatus.target != this)
        return;
    // Clearing canCombo hides the combo sign and stops Is answering to the comboable type.
    canCombo = false;
    justCombed = true;
    if (game.comboState == kComboHoldState) {
        sprY = idleFrame;
        sprX = 0;
        MaxFrames = 0;
    } else if (game.comboStatus.speedUp != 0.0f) {
        sprY = kComboPullRow;
        sprX = 0;
        todo = kComboPulled;
        box.y += game.comboStatus.speedUp * dt;
    }
}

void Monster::Update(float dt) {
    // During any combo, a freezing monster skips gravity, AI and movement. Only the combo's target
    // gets ComboFreezeStep's work.
    if (comboFreeze && GameWide().comboState != 0) {
        ComboFreezeStep(dt);
        return;
    }
    // Gravity is added only while the speed is at most 15, so it can pass that once. For example,
    // 14 + 3 * 1 gives 17, and after that nothing more is added.
    if (jumpspeed <= kTerminalSpeed)
        jumpspeed += fallSpeed * dt;
    // sx is reset every update, so only knock-back or the AI can move the monster sideways.
    sx = 0.0f;
    if (damageY != 0.0f) {
        const float decay = kKnockBackDecay * dt;
        if (damageY > 0.0f)
            damageY = damageY > decay ? damageY - decay : 0.0f;
        else
            damageY = -damageY > decay ? damageY + decay : 0.0f;
        sx = damageY;
    }
    if (BlinkOnDamage && blinkDuration >= 0.0f)
        blinkDuration -= dt;
    sy = ignoreGravity ? 0.0f : jumpspeed;
    Animate(dt);
    // Attacks, knock-back and wind-up bypass the AI and terrain probes, but the box still moves by
    // the collided speeds. A true OnAttack ends the attack.
    if (Attacking || damageY != 0.0f || todo == kWindUp) {
        Collide(dt);
        box.x += sx * dt;
        box.y += sy * dt;
        if (Attacking)
            LateUpdate(dt);
        if (!Attacked && OnAttack()) {
            Attacking = false;
            Attacked = true;
        }
    } else if (!Walk(dt)) {
        return;
    }
    SnapToPlatforms();
    justCombed = false;
}

void Monster::Animate(float dt) {
    if (!freezeAnimation)
        SprDelay -= dt;
    if (SprDelay <= 0.0f) {
        SprDelay = SprMaxDelay;
        sprX += 1;
        FrameAdvanced();
        // With MaxFrames 0 this holds on each frame step, so AnimationEnd runs at every step. With
        // 4 frames and a delay of 1, the wrap comes on the fourth step.
        if (sprX >= MaxFrames) {
            sprX = 0;
            AnimationEnd();
            // AnimationEnd runs before this check, so a class sees the wind-up row end before its
            // attack starts.
            if (todo == kWindUp)
                Attack();
        }
    }
    if (todo == kWindUp)
        PrepareAttackIdle();
}

bool Monster::Walk(float dt) {
    // The attack cooldown counts down only in walking updates.
    if (AttackDelay > 0.0f)
        AttackDelay -= dt;
    if (OnGround)
        ProbeTerrain();
    if (GameWide().currentPlayer)
        MyBehavior(dt, &sx, &sy);
    // An attack the AI began holds the monster where it stands.
    if (Attacking || todo == kWindUp)
        return false;
    // In the air with no AI speed, it keeps its last horizontal speed, which carries it across a
    // jump.
    if (sx == 0.0f && !OnGround)
        sx = oldX;
    const int32_t contact = Collide(dt);
    // The monster lands when the block sweep stops it on something below while it is airborne.
    if (contact == kSideBelow && !OnGround && !ignoreGround) {
        jumping = false;
        OnGround = true;
        walking = false;
        ShowRow(walkingFrame, kWalkFrames);
    }
    if (!ignoreGround) {
        if (!OnGround) {
            sprY = kAirRow;
            sprX = 0;
            MaxFrames = 0;
        } else if (sx != 0.0f && !walking) {
            walking = true;
            ShowRow(walkingFrame, kWalkFrames);
        } else if (sx == 0.0f && walking) {
            walking = false;
            ShowRow(idleFrame, 0);
        }
    }
    // It counts down toward a turn while standing still or when forced. The rectangle lies on its
    // facing side: left of the box when dir is 1, and otherwise starting at box.x and reaching
    // right.
    if (((sx == 0.0f && sy == 0.0f) || ForceChangeDir) && !Attacking) {
        changedirDelay -= dt;
        if (changedirDelay <= 0.0f) {
            ChangeDir({dir == 1 ? box.x - 48.0f : box.x, box.y - 16.0f, 48.0f, 12.0f});
            ForceChangeDir = false;
        }
    }
    // Built from the previous update's speed and dt before they are replaced, so lastStep trails
    // by one update.
    lastStep = {speed.x * lastDt, speed.y * lastDt};
    speed = {sx, sy};
    lastDt = dt;
    box.x += sx * dt;
    box.y += sy * dt;
    if (sx != 0.0f)
        oldX = sx;
    return true;
}

void Monster::ShowRow(int32_t row, int32_t frames) {
    sprY = row;
    sprX = 0;
    MaxFrames = frames;
    SprMaxDelay = SprDelay = kRowDelay;
}

void Monster::ProbeTerrain() {
    const float x = box.x;
    const float y = box.y;
    const float w = box.w;
    const float h = box.h;
    const bool left = dir != 0;
    // A 4 x 8 strip in front of the feet finds a low wall. An 8-high strip 10 above the top checks
    // for headroom, and a 16 x 32 strip starting 24 below the top looks for a gap. A 22 x 8 strip
    // 44 past the front edge finds far ground. Facing right with x 100 and w 12, the wall strip
    // spans 112 to 116.
    const bool lowWall = ProbeSolid({left ? x - 4.0f : x + w, y + h - 8.0f, 4.0f, 8.0f});
    const bool headroom = !ProbeSolid({left ? x - 22.0f : x + w, y - 10.0f, 22.0f, 8.0f});
    const bool gap = !ProbeSolid({x + 0.5f * w - (left ? 16.0f : 0.0f), y + 24.0f, 16.0f, 32.0f});
    const bool farGround = ProbeSolid({left ? x - 66.0f : x + w + 44.0f, y + 22.0f, 22.0f, 8.0f});
    ReactToTerrain(lowWall, headroom, gap, farGround);
}

void Monster::ReactToTerrain(bool lowWall, bool headroom, bool gap, bool farGround) {
    // A wall is answered before a gap, and without room or jumping ability the monster turns.
    if (lowWall) {
        if (headroom && CanJump)
            Jump(kWallJump);
        else
            RequestTurn();
    } else if (gap) {
        if (farGround && CanJump)
            Jump(kGapJump);
        else
            RequestTurn();
    }
}

void Monster::Jump(float speed) {
    jumpspeed = speed;
    jumping = true;
    OnGround = false;
}

void Monster::RequestTurn() {
    // With the delay at zero and the turn forced, the next walking update that is not attacking
    // turns.
    changedirDelay = 0.0f;
    ForceChangeDir = true;
}

void Monster::Attack() {
    Attacking = true;
    Attacked = false;
    sprY = AttackFrame;
    sprX = 0;
    // Four frames for row 0 or the heavy row and one otherwise; the heavy row also animates
    // slower, at 2.5.
    MaxFrames = deadMobRow == 0 || deadMobRow == kHeavyRow ? 4 : 1;
    SprMaxDelay = SprDelay = deadMobRow == kHeavyRow ? 2.5f : kRowDelay;
}

void Monster::NotifyDamage(GameObject* source, int32_t amount) {
    // The class's Damaged runs first and takes health, so IsDead reflects this hit. Zero and dash
    // blows do not flash.
    Damaged(source, amount);
    if (amount != 0 && BlinkOnDamage && amount != kDashBlow)
        blinkDuration = blinkDefautDuration;
    if (IsDead())
        Die(source);
}

void Monster::Die(GameObject*) {}
void Monster::Damaged(GameObject*, int32_t) {}
void Monster::FrameAdvanced() {}
void Monster::LoadSprites() {}
void Monster::AnimationEnd() {}
void Monster::PrepareAttackIdle() {}
bool Monster::OnAttack() {
    // The base attack ends on its first attacking update.
    return true;
}
void Monster::ChangeDir(GenericRect<float>) {}
void Monster::MyBehavior(float, float*, float*) {}
void Monster::LateUpdate(float) {}
bool Monster::PreRender() {
    return true;
}
