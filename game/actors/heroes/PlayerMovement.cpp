// The hero's update: controls, gravity, ice, collision and the dash, in the
// order one frame runs them.
#include <algorithm>
#include <cmath>

#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/log/Console.h"
#include "game/actors/heroes/Player.h"
#include "game/world/GameWideState.h"
#include "objects/collision/Collision.h"
#include "objects/effects/Particle.h"
#include "objects/pool/StateObjects.h"

namespace {
constexpr float kRunSpeed = 8.0f;
constexpr float kDashSpeed = 14.0f;
// Also the cap for the ice slide in IceAndMomentum.
constexpr float kFallCap = 15.0f;

bool AnyDirectionPressed() {
    return Controls::IsPressed(kActionLeft) || Controls::IsPressed(kActionRight) || Controls::IsPressed(kActionUp) ||
           Controls::IsPressed(kActionDown);
}

// Moves the value toward 0 by the amount, stopping at 0.
float TowardZero(float value, float amount) {
    // TowardZero(3, 5) gives 0; TowardZero(-2, 0.5) gives -1.5.
    if (value > 0.0f)
        return std::max(0.0f, value - amount);
    return std::min(0.0f, value + amount);
}
}  // namespace

// The order matters: the crush test reads last frame's contacts, then the near lists are rebuilt
// for this frame's clips. The animation step comes before ComboDriver so the combo sees the new
// frame. Any combo state, healing included, stops the frame there.
void Player::Update(float dt) {
    if (CrushTest())
        return;
    HealStep(dt);
    // A negative jumpGrace means no grace; it counts down only while it is 0 or more.
    if (jumpGrace >= 0.0f) {
        jumpGrace -= dt;
        if (jumpGrace < 0.0f && Rules().logGraceEnd)
            ConsoleOut << "ye\n";
    }
    // The collision below gathers this frame's contacts for the next CrushTest.
    contactCount = 0;
    carried = false;
    hurtSoundCooldown -= dt;

    GameWideState& game = GameWide();
    if (StateObjects* objects = CurrentObjects()) {
        nearSolids = Collision::GetNearObjects(this, objects->poolManager, game.collisionPoolId, 4.0f, true);
        nearCreatures = Collision::GetNearObjects(this, objects->poolManager, game.creaturePoolId, 4.0f, true);
    } else {
        nearSolids.clear();
        nearCreatures.clear();
    }
    if (VictoryPose(dt))
        return;
    AnimationStep(dt);
    ComboDriver(dt);
    if (game.comboState != 0)
        return;

    GenericPoint<float> move{0.0f, 0.0f};
    const bool encased = iceTime > 0.0f;
    int32_t inputSign = 0;
    if (!onDash && !freezee && !encased) {
        HorizontalInput(dt, move);
        // Left wins when both are held. The sign feeds the ice slide.
        inputSign = Controls::IsDown(kActionLeft) ? -1 : (Controls::IsDown(kActionRight) ? 1 : 0);
    }
    if (encased && AnyDirectionPressed()) {
        mashCount += 1;
        shakeTime += 0.5f;
    }
    // Frozen or encased, the facing cannot change.
    if (freezee || encased)
        wantDir = lookDir;
    // During a swing the facing waits; RowEnded applies it when the swing ends.
    if (!attacking)
        lookDir = wantDir;
    if (forceWalking) {
        move.x = animRow == 18 ? 5.0f : forceSpeed;
        carry.y = 0.0f;
    }
    if (knockSpeed != 0.0f) {
        // The knock-back fades by 2·dt per frame and overrides the run. A hard knock of 8 at dt 1
        // lasts 4 frames.
        knockSpeed = TowardZero(knockSpeed, 2.0f * dt);
        move.x = knockSpeed;
        if (!onGround)
            SetRow(softKnock ? 4 : 5, 0, frameTime);
    }
    bool jumped = false;
    JumpInput(move, jumped);
    SwordInput();

    // Once jumpSpeed is at least 15 it is set to exactly 15; below that, gravity is added. At 14.5
    // with gravity·dt of 1 it reaches 15.5 for one frame, then drops back to 15.
    jumpSpeed = jumpSpeed >= kFallCap ? kFallCap : jumpSpeed + gravity * dt;
    move.y = jumpSpeed;
    if (onDash)
        move.x = lookDir == 0 ? kDashSpeed : -kDashSpeed;
    // The pose reads the move before wind and ice are added.
    PoseFor(move);
    if (!forceWalking) {
        move.x += wind;
        wind = 0.0f;
        IceAndMomentum(dt, move, inputSign);
    }

    // The clip against blocks and creatures, each axis on its own.
    const GenericPoint<float> wanted = move;
    if (!ignoreCollision) {
        ClipAgainstSolids(move.x, move.y, dt, 0.2f);
        const float afterSolidsY = move.y;
        Collision::AdjustCollisionIndependent(move.x, move.y, dt, this, nearCreatures, 0.2f, true);
        // Downward motion cut short means the hero met the ground. Upward motion cut by a solid
        // (not a creature) means a ceiling, which ends the rise.
        const bool below = wanted.y > 0.0f && move.y < wanted.y;
        if (below && !onGround)
            justLanded = true;
        if (wanted.y < 0.0f && afterSolidsY > wanted.y)
            jumpSpeed = 0.0f;
        if (move.x == 0.0f)
            iceSpeed = 0.0f;
    }
    const bool landedNow = justLanded;
    // Land returns false during a forced walk, and the frame ends there.
    if (justLanded && !Land())
        return;
    if (onGround) {
        // What carried the hero on the ground is kept for JumpInput to hand on to a jump.
        groundCarry = carry;
        carry = {0.0f, 0.0f};
    }
    if (!ignoreCollision) {
        const float beforeX = move.x;
        const float beforeY = move.y;
        int stop = Collision::AdjustCollision(move.x, move.y, dt, this, nearSolids, true);
        // Creatures are clipped only when no solid stopped the move.
        if (stop == kSideNone)
            stop = Collision::AdjustCollision(move.x, move.y, dt, this, nearCreatures, true);
        if (stop != kSideNone && beforeX != 0.0f) {
            iceSpeed = 0.0f;
            // Running into a wall bounces back at 0.6 of the speed, or only logs the speeds.
            if (Rules().bounceOffWalls)
                move.x = -0.6f * beforeX;
            else
                ConsoleOut << "AAAA BATEU LA ONDE N DEVIA : " << beforeX << " : " << beforeY << "\n";
            if (onDash && StandingRoomFree(nearSolids, box.x, box.w))
                EndDash();
        }
    }
    // Still marked on ground, but something other than a landing or a carrier left vertical
    // motion: the hero has walked off an edge. He keeps one air jump, gets the ledge grace only
    // when sliding without having jumped, and falls starting at 4.
    if (onGround && move.y != 0.0f && !landedNow && carry.y == 0.0f) {
        onGround = false;
        jumpCount = 1;
        if (!jumped && iceSpeed != 0.0f)
            jumpGrace = Rules().ledgeGrace;
        chainWindow = Rules().airChainWindow;
        attacking = false;
        if (jumpSpeed > 0.0f)
            jumpSpeed = 4.0f;
        if (!(wanted.y > 0.0f && move.y < 0.0f))
            SetRow(4, 2, Rules().fallFrameTime);
    }
    if (iceTime > 0.0f)
        EncasedStep(dt);

    // Position moves by move·dt, and the circle follows the box's corner.
    box.x += move.x * dt;
    box.y += move.y * dt;
    circle.x = box.x;
    circle.y = box.y;
    speed = move;
    step = {move.x * dt, move.y * dt};
    // IceAndMomentum starts the next slide from this speed.
    lastSpeedX = move.x;

    // stoppedX is true when collision changed a wanted horizontal move.
    DashEnd(dt, move, wanted.x != 0.0f && move.x != wanted.x);
    if (!SwordAndContacts())
        return;
    Blinking(dt);
    IdlePlay();
}

// Once boss checks are on and the main boss is gone or dead, victoryTimer runs down. Until then it
// returns false and play goes on. After that the hero plays row 19, only falls at the cap and is
// clipped, and Update stops here every frame.
bool Player::VictoryPose(float dt) {
    GameWideState& game = GameWide();
    if (!game.bossChecks || (game.mainBoss && !game.mainBoss->IsDead()))
        return false;
    victoryTimer -= dt;
    if (victoryTimer > 0.0f)
        return false;
    if (animRow != 19)
        SetRow(19, 0, frameTime);
    attacking = false;
    float vx = 0.0f;
    float vy = kFallCap;
    Collision::AdjustCollisionIndependent(vx, vy, dt, this, nearSolids, 0.5f, true);
    Collision::AdjustCollisionIndependent(vx, vy, dt, this, nearCreatures, 0.5f, true);
    box.x += vx * dt;
    box.y += vy * dt;
    circle.x = box.x;
    circle.y = box.y;
    return true;
}

// Running is 8 plus half the carried speed. Running against a carry shrinks it by 4·dt: running
// left on a carry of 4 gives -6, and the carry falls toward 0. With no input the carry fades by dt
// and snaps to 0 at 0.5 or below. Only x is clipped here.
void Player::HorizontalInput(float dt, GenericPoint<float>& move) {
    if (Controls::IsDown(kActionLeft)) {
        move.x = -kRunSpeed + carry.x * 0.5f;
        if (move.x > -kRunSpeed && carry.x > 0.0f)
            carry.x -= 4.0f * dt;
        wantDir = 1;
    } else if (Controls::IsDown(kActionRight)) {
        move.x = kRunSpeed + carry.x * 0.5f;
        if (move.x < kRunSpeed && carry.x < 0.0f)
            carry.x += 4.0f * dt;
        wantDir = 0;
    } else {
        carry.x = TowardZero(carry.x, dt);
        move.x = carry.x;
        if (std::fabs(move.x) <= 0.5f) {
            move.x = 0.0f;
            carry.x = 0.0f;
        }
    }
    float vy = 0.0f;
    ClipAgainstSolids(move.x, vy, dt, 0.5f);
}

void Player::ClipAgainstSolids(float& vx, float& vy, float dt, float searchStep) {
    const GenericPoint<float> wanted{vx, vy};
    // Only a change of carried during this call starts the second clip, so one already set by an
    // earlier call this frame does not.
    const bool wasCarried = carried;
    Collision::AdjustCollisionIndependent(vx, vy, dt, this, nearSolids, searchStep, true);
    if (carried == wasCarried)
        return;
    // A carrier touched during the clip moved the hero by its step, but the
    // clip measured from where he stood before: on a platform that rose
    // into him it lifted him out as well, on one that sank it let him fall
    // to it as well, so the step counted twice. Measured again from where
    // the carrier put him, it counts once.
    vx = wanted.x;
    vy = wanted.y;
    Collision::AdjustCollisionIndependent(vx, vy, dt, this, nearSolids, searchStep, true);
}

void Player::JumpInput(GenericPoint<float>& move, bool& jumped) {
    const bool aHeld = Controls::IsDown(kActionA);
    const bool bHeld = Controls::IsDown(kActionB);
    // A or B held, and the hero neither frozen nor walking by force.
    if ((aHeld || bHeld) && !freezee && !forceWalking) {
        const bool aPressed = Controls::IsPressed(kActionA);
        // Encased, a press of A only counts toward breaking the ice.
        if (iceTime > 0.0f) {
            if (aPressed) {
                mashCount += 1;
                shakeTime += 0.5f;
            }
        } else if ((onGround || jumpGrace > 0.0f) && !onDash) {
            if (attacking) {
                // A swing on the ground keeps the hero down.
            } else if (onGround && (Controls::IsDown(kActionDown) || bHeld)) {
                if (aPressed || Controls::IsPressed(kActionB)) {
                    StartDash();
                    jumpCount = 1;
                }
            } else {
                frameCount = 2;
                frameTime = 2.0f;
                frameLeft = 2.0f;
                animFrame = 0;
                jumpCount = 1;
                PlayFlatSound(kJumpSound);
                onGround = false;
                chainWindow = 0.0f;
                carry = groundCarry;
                // Carries up to 8 are scaled by a quarter of their size: 4 becomes 2 and -4
                // becomes -2; 8 stays 8.
                if (carry.x <= 8.0f)
                    carry.x = std::fabs(carry.x) * 0.125f * carry.x;
                jumpSpeed = kJumpSpeed;
                jumpGrace = -1.0f;
                jumped = true;
            }
        } else if (aPressed && !attacking &&
                   (!onDash || StandingRoomFree(nearSolids, box.x, box.w))) {
            // jumpCount goes up on every air press and only the press made at 1 jumps, so there is
            // one air jump until Land resets it.
            if (jumpCount == 1) {
                jumpSpeed = kJumpSpeed;
                jumpGrace = -1.0f;
                jumped = true;
                PlayFlatSound(kJumpSound);
                if (!onDash)
                    SpawnAnimatedParticle(tarn::TruncateToInt(box.x - 3.0f), tarn::TruncateToInt(box.y + box.h - 4.0f),
                                          0.0f, 0.0f, 3, 0.4f, 0, kJumpFx);
            }
            jumpCount += 1;
        }
    }
    // Letting go, or being frozen or walking by force, caps the upward speed at kShortHopSpeed,
    // which cuts the jump short. A forced jump is exempt.
    if ((!(aHeld || bHeld) || freezee || forceWalking) && !forcedJump && jumpSpeed < kShortHopSpeed)
        jumpSpeed = kShortHopSpeed;
    (void)move;
}

void Player::SwordInput() {
    if (!Controls::IsPressed(kActionX) || slashCooldown > 0.0f || forceWalking || freezee || knockSpeed != 0.0f ||
        onDash)
        return;
    if (iceTime > 0.0f) {
        mashCount += 1;
        shakeTime += 0.5f;
    } else if (!attacking && (chainWindow <= 0.0f || slashChain >= Rules().chainLength)) {
        attacking = true;
        slashBoxSet = false;
        if (onGround) {
            SetRow(Rules().groundSwingRow, 3, 0.9f);
            slashChain = 0;
            queuedSlashes = 0;
        } else {
            SetRow(Rules().airSwingRow, 3, 0.9f);
            if (Rules().airSwingStartsChain)
                slashChain = 0;
            queuedSlashes = Rules().airSwingQueue;
        }
    } else if (!attacking) {
        attacking = true;
        slashBoxSet = false;
        // Inside the chain window, the next row follows the chain count: on the ground, slashChain
        // 1 plays row 8.
        SetRow((onGround ? 7 : Rules().airChainRow) + slashChain, 3, 0.9f);
        slashChain += 1;
        queuedSlashes = 0;
    } else if (queuedSlashes < Rules().queueLimit) {
        queuedSlashes += 1;
        slashChain += 1;
    }
}

void Player::PoseFor(GenericPoint<float>& move) {
    // A hard knock keeps the pose Update gave it.
    if (knockSpeed != 0.0f && !softKnock)
        return;
    if (attacking) {
        // A swing on the ground roots the hero.
        if (onGround || justLanded)
            move.x = 0.0f;
        return;
    }
    if (onDash) {
        if (animRow != 20)
            SetRow(20, 2, 0.9f);
    } else if (!onGround) {
        // In the air, rows follow vertical speed. Rising faster than 1 shows row 2 after a ground
        // jump or 21 after an air jump; between -1 and 1 shows row 3; falling faster than 1 shows
        // row 4. Exactly ±1 keeps the row. These set animRow alone, keeping frame and timing.
        if (move.y < -1.0f)
            animRow = jumpCount != 1 ? 21 : 2;
        else if (move.y > -1.0f && move.y < 1.0f)
            animRow = 3;
        else if (move.y > 1.0f)
            animRow = 4;
    } else if (!forceWalking || forceAnimation) {
        if (move.x == 0.0f) {
            if (animRow != 0)
                SetRow(0, 0, frameTime);
        } else if (animRow != 1) {
            SetRow(1, 4, 1.4f);
        }
    }
}

// onIce must be set again each frame for the slide to go on; it is cleared here. The first ice
// frame starts from the last speed. A push adds 8·dt·0.35 along the slide or 0.45 against it or
// from rest: at 4 with dt 1, right gives 6.8 and left gives 0.4. Untouched, the slide slows by
// 0.9·dt and stops inside ±0.8.
void Player::IceAndMomentum(float dt, GenericPoint<float>& move, int32_t inputSign) {
    if (onIce) {
        float base = iceFrames == 0 ? lastSpeedX : iceSpeed;
        if (inputSign == 0) {
            if (base > 0.8f)
                base -= 0.9f * dt;
            else if (base < -0.8f)
                base += 0.9f * dt;
            else
                base = 0.0f;
        } else {
            const float push = kRunSpeed * static_cast<float>(inputSign);
            // A slide standing still has no side yet: the first push from
            // rest is the same both ways.
            const bool along = base != 0.0f && (push > 0.0f) == (base > 0.0f);
            base += push * dt * (along ? 0.35f : 0.45f);
        }
        // Held toward one side for long, the slide would otherwise grow
        // without end.
        iceSpeed = std::clamp(base, -kFallCap, kFallCap);
        iceFrames += 1;
        move.x = iceSpeed;
        onGround = true;
        carry = {0.0f, 0.0f};
        onIce = false;
        return;
    }
    // In the air, momentum above 2.8 either way carries on and fades faster when steered against.
    // At 10 with no input the hero moves 10; steering back gives at least the faded momentum;
    // steering along gives at least the run speed.
    iceFrames = 0;
    if (!onGround) {
        const float wantedX = move.x;
        if (iceSpeed > 2.8f) {
            if (wantedX < 0.0f)
                iceSpeed -= 3.3f * dt;
            else if (wantedX == 0.0f)
                iceSpeed -= 1.4f * dt;
            iceSpeed = std::max(iceSpeed, -22.0f);
            move.x = std::max(wantedX - iceSpeed, iceSpeed);
            if (wantedX > 0.0f)
                move.x = std::max(move.x, kRunSpeed);
        } else if (iceSpeed < -2.8f) {
            if (wantedX > 0.0f)
                iceSpeed += 3.3f * dt;
            else if (wantedX == 0.0f)
                iceSpeed += 1.4f * dt;
            iceSpeed = std::min(iceSpeed, 22.0f);
            move.x = std::min(wantedX - iceSpeed, iceSpeed);
            if (wantedX < 0.0f)
                move.x = std::min(move.x, -kRunSpeed);
        } else {
            iceSpeed = 0.0f;
        }
    } else {
        iceSpeed = 0.0f;
    }
}

// A swing still on frame 0 at touchdown becomes the landing swing, with one slash queued. Any
// other swing is cancelled. Returning false during a forced walk ends Update's frame, and row 18
// then ends the walk in RowEnded.
bool Player::Land() {
    const int32_t swingFrame = animFrame;
    justLanded = false;
    onGround = true;
    forcedJump = false;
    animFrame = 0;
    if (forceWalking) {
        SetRow(18, 3, 1.5f);
        return false;
    }
    if (attacking && swingFrame == 0) {
        SetRow(Rules().landingSwingRow, 3, 0.9f);
        queuedSlashes += 1;
    } else {
        attacking = false;
        SetRow(0, 0, frameTime);
    }
    carry = {0.0f, 0.0f};
    solid = true;
    jumpCount = 1;
    return true;
}

void Player::EncasedStep(float dt) {
    iceTime -= dt;
    if (shakeTime > 0.0f)
        shakeTime -= dt;
    if (animRow != 23)
        SetRow(23, 1, frameTime);
    // The ice breaks when its time runs out or after 5 mashes. Direction presses, A and X all
    // count toward the mashes.
    if (iceTime > 0.0f && mashCount < 5)
        return;
    struct Shard {
        GenericPoint<float> speed;
        GenericPoint<float> friction;
    };
    static const Shard kShards[4] = {{{-5.0f, -6.0f}, {0.01f, 0.1f}},
                                     {{5.0f, -6.0f}, {-0.01f, 0.1f}},
                                     {{2.5f, -8.0f}, {-0.01f, 0.08f}},
                                     {{-2.5f, -8.0f}, {-0.01f, 0.08f}}};
    for (const Shard& shard : kShards) {
        Particle* piece = SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f,
                                                2, 0.5f, 6, kIceBreakFx);
        if (piece)
            piece->SetPatternMoveLineFriction(shard.speed, shard.friction);
    }
    mashCount = 0;
    iceTime = 0.0f;
    // Breaking out costs one point through the normal hit path, with blinking and a hard knock.
    NotifyDamage(nullptr, 1);
}

// The dash ends on vertical motion, on a horizontal stop, on freezing, or once dashTime is over
// with a free 9-wide spot from 1 unit left. In every case creatures must also leave standing room.
void Player::DashEnd(float dt, const GenericPoint<float>& move, bool stoppedX) {
    if (!onDash)
        return;
    dashTime -= dt;
    const bool wantsUp = move.y != 0.0f || stoppedX || freezee ||
                         (dashTime <= 0.0f && StandingRoomFree(nearSolids, box.x - 1.0f, 9.0f));
    if (wantsUp && StandingRoomFree(nearCreatures, box.x, box.w))
        EndDash();
}

void Player::Blinking(float dt) {
    // A negative hurtTimer keeps the hero shown.
    if (hurtTimer < 0.0f) {
        visible = true;
        return;
    }
    hurtTimer -= dt;
    // During a soft knock the interval runs down but the visibility does not toggle.
    if (blinkTime > 0.0f || softKnock) {
        blinkTime -= dt;
    } else {
        visible = !visible;
        // The next interval is a twelfth of the time left plus 0.2, so blinks quicken as the hurt
        // time runs out: 2.4 left gives 0.4.
        blinkTime = hurtTimer / 12.0f + 0.2f;
    }
}
