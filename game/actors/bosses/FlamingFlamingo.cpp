/*
 * Runs the flamingo's fight as two nested state machines. behaviorId walks from waiting through
 * rising and the health fill to idling, patrolling and attacking, and attackId picks the attack.
 * Inside each attack the current animation row, animation.sprY, is the step, so Play changes both
 * the picture and what the next frame does. Update calls RunState first and only then counts down
 * fillTimer, attackTimer and cooldown and applies the speeds, adding a bob while hovering. A
 * running combo pauses all of it, and NotifyDamage ignores blows until the fight phase.
 */
#include "game/actors/bosses/FlamingFlamingo.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/log/Console.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/projectiles/FlamingoBall.h"
#include "game/actors/projectiles/FlamingoHuricane.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"

namespace {

constexpr float kCell = 32.0f;
constexpr float kIdleFrameTime = 1.8f;
constexpr float kPatrolSpeed = 9.0f;
constexpr float kDashSpeed = 15.0f;
constexpr float kDropSpeed = 6.0f;
constexpr float kCollideStep = 0.5f;
constexpr float kHopHeight = 37.0f;
// The row of the big death sheet that holds the flamingo's halves.
constexpr int32_t kDeathRow = 5;
// Its two halves part the other way round from most bosses'.
constexpr Boss::Piece kFlamingoPieces[] = {{-3.0f, -2.0f, 0, 16}, {3.0f, -2.0f, 1, 0}};
// The ring's balls, by start angle in degrees (as negative indexes).
constexpr int32_t kRingBalls[] = {-1, -60, -120, -180, -240, -300};

}  // namespace

FlamingFlamingo::FlamingFlamingo() {
    OBJ_REGISTER();
}

FlamingFlamingo::FlamingFlamingo(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 18.0f, 32.0f};
    solid = false;
    health = 1;
    dmg = 3;
    flip = 1;
    masterBehaviorId = 0;
    // spawn anchors the hover height, the side it faces while patrolling, the ring's return point
    // and the end of every hop.
    spawn = {x, y};
    sprite = blocks::LevelSprite(kSheet);
    comboSign = blocks::LevelSprite(kWarningSheet);
    animation.SetGridSize(kCell, kCell);
    animation.SetAnimation(0, 1, kIdleFrameTime);
}

// There is no null check here; this is only reached from attacks, which Update runs only once it
// has a hero.
float FlamingFlamingo::HeroCentreX() const {
    const GameObject* hero = GameWide().currentPlayer;
    return hero->box.x + hero->box.w * 0.5f;
}

void FlamingFlamingo::Play(int32_t row, int32_t frames, bool repeat, float time) {
    animation.SetAnimation(row, frames, time);
    animation.canRepeat = repeat;
}

bool FlamingFlamingo::RowEnded(int32_t row) const {
    return animation.sprY == row && animation.IsAnimationEnd();
}

void FlamingFlamingo::Update(float dt) {
    if (!GameWide().currentPlayer)
        return;
    flashTimer -= dt;
    speedX = 0.0f;
    speedY = 0.0f;
    animation.Update(dt);
    if (GameWide().comboState != 0) {
        ComboReaction(dt);
        return;
    }
    RunState(dt);
    // The timers run down after RunState, so a timer set there loses this frame's dt at once.
    fillTimer -= dt;
    attackTimer -= dt;
    cooldown -= dt;
    box.x += speedX * dt;
    box.y += speedY * dt;
    // The last bob is taken off to find the base, then a new one is put on. y swings 2 either side
    // of the base, one full swing every 2π/0.5, about 12.6 time units.
    if (hovering) {
        baseY = box.y - bobOffset;
        bobPhase += 0.5f * dt;
        bobOffset = 2.0f * std::sin(bobPhase);
        box.y = baseY + bobOffset;
    }
}

void FlamingFlamingo::ComboReaction(float dt) {
    if (GameWide().comboStatus.target != this)
        return;
    if (PulledByCombo(dt)) {
        canCombo = false;
        Play(13, 0, animation.canRepeat, 1.1f);
    }
    if (ComboAtFinalStage()) {
        Play(12, 1, animation.canRepeat, kIdleFrameTime);
        flashTimer = 0.0f;
        attackId = kLanding;
        behaviorId = kAttack;
        fillTimer = 5.0f;
        // The stun is over at the next update: the rise follows.
        animation.loops = 999;
    }
}

void FlamingFlamingo::RunState(float dt) {
    switch (behaviorId) {
    case kWaiting:
        Wait();
        break;
    case kRising:
        Rise(dt);
        break;
    case kFilling:
        // The fill shows row 3 once, then row 4. A full bar sends it to idle with no wait.
        if (RowEnded(3))
            Play(4, 3, animation.canRepeat);
        if (FillHealth(fillTimer))
            BackToIdle(0.0f);
        break;
    case kIdle:
        Idle();
        break;
    case kPatrol:
        Patrol(dt);
        break;
    case kAttack:
        Attack(dt);
        break;
    default:
        break;
    }
}

void FlamingFlamingo::Wait() {
    const GameObject* body = GameWide().currentPlayer;
    // The wake strip is kWakeStrip wide, just left of the boss, and 16 tall from its top; the
    // hero's box must overlap it.
    if (!RectsOverlap({box.x - kWakeStrip, box.y, kWakeStrip, 16.0f}, body->box))
        return;
    GenericPlayer* hero = GetCurrentPlayer();
    if (hero)
        hero->SetFreezee(true);
    Play(1, 4, false, 1.4f);
    Activate("flaming flamingo");
    behaviorId = kRising;
    masterBehaviorId = kPhaseAwake;
    // The view stays in the arena until the fight is over.
    ConsoleWriteText("Locked\n");
    Camera& camera = Camera::GetInstance();
    // Example: a boss at (600, 400) sets the camera's limits to x 0–680 and y 0–320.
    camera.limitsLocked = true;
    camera.minX = 0.0f;
    camera.minY = 0.0f;
    camera.maxX = box.x + 80.0f;
    camera.maxY = box.y - 80.0f;
    if (hero)
        hero->offsetOnDash = false;
}

void FlamingFlamingo::Rise(float dt) {
    // Climbs 4 per time unit to kHoverHeight above the spawn and is clamped there; the bob starts
    // only then.
    box.y -= 4.0f * dt;
    if (box.y > spawn.y - kHoverHeight)
        return;
    box.y = spawn.y - kHoverHeight;
    behaviorId = kFilling;
    Play(3, 1, true, 1.0f);
    hovering = true;
}

void FlamingFlamingo::BackToIdle(float wait) {
    behaviorId = kIdle;
    cooldown = wait;
    hovering = true;
    Play(3, 1, true, kIdleFrameTime);
}

void FlamingFlamingo::Idle() {
    if (RowEnded(3))
        Play(4, 3, animation.canRepeat);
    // An attack begins only after row 4 has played out and the cooldown is spent.
    if (!RowEnded(4) || cooldown > 0.0f)
        return;
    animation.sprMaxDelay = kIdleFrameTime;
    behaviorId = kPatrol;
    // Every third attack is the ring: counts 0 and 1 draw from the bag and step up, and count 2
    // takes the ring and resets.
    if (attackCount == 2) {
        attackCount = 0;
        attackId = kRing;
    } else {
        attackCount += 1;
        attackId = attackBag.Pick() + 1;
    }
    // Draws count tenths, so 137 gives 13.7 + 5 = 18.7 time units of patrol before the attack.
    attackTimer = static_cast<float>(Random::Int(0, 200)) / 10.0f + 5.0f;
}

bool FlamingFlamingo::MovedIntoWall(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    // Tests where this frame's x step would put the box without moving it. With no pools there is
    // never a wall.
    const GenericRect<float> moved{box.x + speedX * dt, box.y, box.w, box.h};
    return Collision::TouchesSolidBlock(this, *pools, moved);
}

void FlamingFlamingo::Patrol(float dt) {
    speedX = dirFlag ? kPatrolSpeed : -kPatrolSpeed;
    turned = MovedIntoWall(dt);
    if (turned) {
        dirFlag = !dirFlag;
        speedX = -speedX;
    }
    // Faces by which side of the spawn it is on, not by where it moves.
    flip = spawn.x <= box.x ? 1 : 0;
    if (attackTimer > 0.0f)
        return;
    if (attackId == kFan) {
        behaviorId = kAttack;
        Play(5, 7, false);
        attackTimer = 20.0f;
    } else if (attackId == kWhirls || turned) {
        // The charge and the ring wait for the next wall.
        behaviorId = kAttack;
        Play(7, 2, false);
        attackTimer = 7.0f;
    }
}

void FlamingFlamingo::Attack(float dt) {
    switch (attackId) {
    case kFan:
        Fan();
        break;
    case kCharge:
        Charge(dt);
        break;
    case kWhirls:
        Whirls();
        break;
    case kRing:
        Ring(dt);
        break;
    case kHopBack:
        HopBack(dt);
        break;
    case kLanding:
        Landing(dt);
        break;
    case kRise:
        box.y -= 8.0f * dt;
        if (box.y <= spawn.y - kHoverHeight) {
            box.y = spawn.y - kHoverHeight;
            BackToIdle(0.0f);
        }
        break;
    default:
        break;
    }
}

void FlamingFlamingo::Ball(float x, float y, int32_t index, bool aimed) {
    if (PoolManager* pools = blocks::Pools())
        pools->Create<FlamingoBall>(
            FlamingoBall(tarn::TruncateToInt(x), tarn::TruncateToInt(y), index, this, aimed));
}

void FlamingFlamingo::Fan() {
    const float cx = CentreX();
    const float cy = CentreY();
    if (animation.sprY == 5) {
        // The volley leaves at the end of frame 3 of row 5: one ball 30 above the centre and two
        // mirrored pairs either side.
        if (animation.IsFrameEnd() && animation.sprX == 3) {
            Ball(cx, cy - 30.0f, 0, true);
            Ball(cx - 18.0f, cy - 17.0f, 1, true);
            Ball(cx - 12.0f, cy + 2.0f, 2, true);
            Ball(cx + 12.0f, cy + 2.0f, 3, true);
            Ball(cx + 18.0f, cy - 17.0f, 4, true);
            attackTimer = 10.0f;
        }
        // After the volley the row must end and 10 time units pass; then row 6 holds for 36 before
        // idling.
        if (RowEnded(5) && attackTimer <= 0.0f) {
            Play(6, 1, animation.canRepeat);
            attackTimer = 36.0f;
        }
    } else if (animation.sprY == 6 && attackTimer <= 0.0f) {
        BackToIdle(0.0f);
    }
}

void FlamingFlamingo::Charge(float dt) {
    if (animation.sprY == 7) {
        if (RowEnded(7)) {
            Play(8, 4, false, 1.0f);
            attackTimer = 0.0f;
        }
        return;
    }
    if (animation.sprY != 8)
        return;
    speedX = dirFlag ? kDashSpeed : -kDashSpeed;
    // Hitting a wall ends the charge with one more ball and a long cooldown of 38 before the next
    // attack.
    if (MovedIntoWall(dt)) {
        // Stopped at the wall, not pushed into it.
        speedX = 0.0f;
        animation.sprMaxDelay = kIdleFrameTime;
        Ball(CentreX(), CentreY() - 3.0f, 1, false);
        BackToIdle(38.0f);
        flip = spawn.x <= box.x ? 1 : 0;
    }
    // The first ball leaves on the first dash frame, as the wind-up left the timer at 0; after
    // that, one leaves every 2.3.
    if (attackTimer <= 0.0f) {
        Ball(CentreX(), CentreY() - 3.0f, 1, false);
        attackTimer = 2.3f;
    }
}

void FlamingFlamingo::Whirls() {
    switch (animation.sprY) {
    case 7:
        if (RowEnded(7))
            Play(8, 4, false, 0.8f);
        break;
    case 8: {
        // Here dirFlag true means the hero is left of or level with it, and the speed is negative,
        // so it chases the hero's centre.
        dirFlag = HeroCentreX() <= CentreX();
        flip = dirFlag ? 1 : 0;
        speedX = dirFlag ? -kDashSpeed : kDashSpeed;
        if (std::fabs(HeroCentreX() - CentreX()) <= 2.0f) {
            Play(9, 3, false, 1.8f);
            attackTimer = 3.0f;
        }
        break;
    }
    case 9:
        if (RowEnded(9) && attackTimer <= 0.0f) {
            PoolManager* pools = blocks::Pools();
            if (pools) {
                const float x = box.x;
                const float y = box.y;
                // Six whirls in a column through its position, offsets from 64 above to 96 below,
                // three of them with sound.
                const struct {
                    float dy;
                    bool sound;
                } whirls[] = {{-32.0f, false}, {32.0f, true}, {-64.0f, false},
                              {64.0f, true},   {96.0f, true}, {0.0f, false}};
                // Only the last whirl created, the one at its own height, is kept. Row 10 waits
                // for it to die before idling with a cooldown of 5.
                for (const auto& whirl : whirls)
                    lastWhirl = static_cast<FlamingoHuricane*>(
                        pools->Create<FlamingoHuricane>(FlamingoHuricane(x, y + whirl.dy, this, whirl.sound)));
            }
            Play(10, 1, false);
            attackTimer = 3.0f;
        }
        break;
    case 10:
        if (!lastWhirl || lastWhirl->IsDead()) {
            lastWhirl = nullptr;
            BackToIdle(5.0f);
        }
        break;
    default:
        break;
    }
}

void FlamingFlamingo::Clip(float dt) {
    // Landing takes a speed left at 0 after this step as contact with a block.
    if (PoolManager* pools = blocks::Pools())
        Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, kCollideStep);
}

void FlamingFlamingo::Ring(float dt) {
    switch (animation.sprY) {
    case 7:
        if (RowEnded(7))
            Play(8, 4, true, 0.8f);
        break;
    case 8:
        // Heads back to the spawn x at dash speed and releases the ring once within 2 pixels of
        // it.
        dirFlag = spawn.x <= box.x;
        flip = dirFlag ? 1 : 0;
        speedX = dirFlag ? -kDashSpeed : kDashSpeed;
        if (std::fabs(spawn.x - box.x) <= 2.0f) {
            Play(9, 3, false, 1.8f);
            attackTimer = 3.0f;
        }
        break;
    case 9:
        if (RowEnded(9)) {
            ringRelease = false;
            for (int32_t index : kRingBalls)
                Ball(CentreX() - 20.0f, CentreY() - 20.0f, index, true);
            attackTimer = 10.0f;
            Play(10, 1, false);
            hovering = false;
        }
        break;
    case 10:
        if (RowEnded(10) && attackTimer <= 0.0f)
            Play(0, 1, false);
        break;
    case 0: {
        speedY = kDropSpeed;
        float noX = 0.0f;
        if (PoolManager* pools = blocks::Pools())
            Collision::StopAtContact(noX, speedY, dt, this, *pools, GameWide().collisionPoolId, true);
        // The drop ends when StopAtContact leaves speedY at 0; row 12 then holds for 3.
        if (speedY == 0.0f) {
            Play(12, 1, false);
            attackTimer = 3.0f;
        }
        break;
    }
    case 12:
        if (attackTimer <= 0.0f) {
            attackId = kHopBack;
            Play(7, 2, true);
        }
        break;
    default:
        break;
    }
}

void FlamingFlamingo::HopBack(float dt) {
    switch (animation.sprY) {
    case 7:
        if (RowEnded(7)) {
            Play(8, 4, false, 0.8f);
            // Faces the hero's side; row 8 then walks that way until a wall.
            dirFlag = HeroCentreX() <= CentreX();
            flip = dirFlag ? 1 : 0;
        }
        break;
    case 8:
        speedX = dirFlag ? -kPatrolSpeed : kPatrolSpeed;
        if (MovedIntoWall(dt)) {
            // Stopped at the wall, not pushed into it.
            speedX = 0.0f;
            Play(11, 1, true, kIdleFrameTime);
            dirFlag = !dirFlag;
            flip = flip == 0 ? 1 : 0;
            jumpStart = {box.x, box.y};
        }
        break;
    case 11:
        if (RowEnded(11))
            Play(1, 4, false);
        break;
    case 1:
        if (Hop(dt, false)) {
            Play(8, 4, false, 0.8f);
            attackId = kLanding;
        }
        break;
    default:
        break;
    }
}

bool FlamingFlamingo::Hop(float dt, bool neverLower) {
    speedX = dirFlag ? -4.0f : 4.0f;
    box.x += speedX * dt;
    // A hop that starts at the spawn x has no length: a flat one.
    const float d = std::max(std::fabs(jumpStart.x - spawn.x), 1.0f);
    const float h = d / 2.0f;
    const float a = kHopHeight / (h * h);
    const float u = std::fabs(box.x - spawn.x);
    // The arc is jumpStart.y - a·u·(d - u): level with the start at u = d and u = 0, and
    // kHopHeight higher at u = d/2. Example: d = 100 gives a = 37/2500 = 0.0148, and at u = 50 the
    // arc is 37 above the start.
    const float arc = a * u * u + jumpStart.y - a * d * u;
    // With neverLower the box can only rise or hold, never sinking below the start or its current
    // height.
    box.y = neverLower ? std::min({arc, jumpStart.y, box.y}) : arc;
    // The hop ends within 3 pixels of the spawn x, moving 4 per time unit.
    return u <= 3.0f;
}

void FlamingFlamingo::Landing(float dt) {
    switch (animation.sprY) {
    case 8:
        speedX = dirFlag ? -kPatrolSpeed : kPatrolSpeed;
        speedY = kDropSpeed;
        // Walks and falls together until a block stops the walk, then pauses 1 time unit and turns
        // round.
        Clip(dt);
        if (speedX == 0.0f) {
            Play(0, 1, false, kIdleFrameTime);
            attackTimer = 1.0f;
            flip = flip == 0 ? 1 : 0;
            dirFlag = !dirFlag;
        }
        break;
    case 0:
        if (attackTimer <= 0.0f) {
            Play(1, 4, false, 1.4f);
            jumpStart = {box.x, box.y};
        }
        break;
    case 1:
        if (Hop(dt, true))
            Play(9, 3, true);
        break;
    case 9:
        if (RowEnded(9)) {
            Play(10, 1, true);
            ringRelease = true;
            attackTimer = 3.0f;
        }
        break;
    case 10:
        if (attackTimer > 0.0f)
            break;
        // Drops after 3 time units. On landing it is stunned: comboable, its hit count reset and
        // the stun sound played.
        speedY = kDropSpeed;
        Clip(dt);
        if (speedY == 0.0f) {
            Play(12, 2, true, 3.8f);
            animation.sprDelay = 4.8f;
            canCombo = true;
            stunHits = 0;
            Sound::PlayOnce(kStunSound, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
        }
        break;
    case 12:
    case 13:
        // The stun lasts until the animation has looped more than 3 times; three blows or a
        // combo's final stage end it sooner by setting loops.
        if (animation.loops > 3) {
            Play(1, 4, false, kIdleFrameTime);
            canCombo = false;
            attackId = kRise;
        }
        break;
    default:
        break;
    }
}

void FlamingFlamingo::Render() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const bool flashing = flashTimer > 0.0f;
    if (flashing)
        hitflash::Begin();
    animation.Render(box.x - static_cast<float>(camera.x) - 8.0f, box.y - static_cast<float>(camera.y), sprite, flip,
                     0.0f);
    if (flashing)
        hitflash::End();
    DrawComboSign(comboSign);
}

void FlamingFlamingo::NotifyDamage(GameObject*, int32_t amount) {
    GameWideState& game = GameWide();
    // Blows before the fight phase, including during the rise and the fill, are ignored.
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    if (canCombo) {
        stunHits += 1;
        if (stunHits == 3)
            animation.loops = 4;
    }
    // While its whirls are out (row 10 of the whirls attack), it turns every blow away.
    if (behaviorId == kAttack && attackId == kWhirls && animation.sprY == 10) {
        RefuseBlow();
        return;
    }
    if (!TakeBlow(amount))
        return;
    FallApart(box.x - 6.0f, box.y - 2.0f, kDeathRow, kFlamingoPieces);
    if (game.mainBoss == this)
        return;
    // A flamingo that was not the level's boss gives the view back.
    Camera::GetInstance().limitsLocked = false;
    if (GenericPlayer* hero = GetCurrentPlayer())
        hero->offsetOnDash = true;
    GetLevelContext().SetCameraTarget(game.currentPlayer, true, true, {0.0f, 0.0f});
}
