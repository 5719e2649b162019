/*
 * Runs the walking-robot form of the hero. Update first advances the animation. While the intro
 * lasts, WalkIn moves the robot right on its own, and when the walk-in row's frames run out,
 * Animate hands the camera to it. After that, input sets the horizontal speed, and A starts a
 * jump, an air dash or the climb-out. Clip then clips the move against the block and creature
 * pools before the box is moved. Contacts with belts and moving blocks carry the robot along
 * through RideStep, which refuses any step into a block.
 */
#include "game/actors/heroes/DogRobot.h"

#include <cmath>

#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/HeroForms.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/world/GameWideState.h"
#include "objects/collision/RectGeometry.h"

namespace {
constexpr float kWalkInSpeed = 14.0f;
constexpr float kWalkSpeed = 8.0f;
constexpr float kJumpSpeed = -15.0f;
constexpr float kFallCap = 15.0f;
constexpr float kUpDashBrake = 2.5f;
constexpr float kCameraSpeed = 20.0f;
constexpr float kFollowSpeed = 32.0f;
// The hero hops out of the robot at this speed.
constexpr float kHopOut = -18.0f;
// Below this vertical speed the jet shows once the air dash is spent.
constexpr float kJetRise = -10.0f;
}  // namespace

DogRobot::DogRobot() {
    OBJ_REGISTER();
    health = 0;
}

DogRobot::DogRobot(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 12.0f, 24.0f};
    circle.x = x;
    circle.y = y;
    lookDir = 0;
    solid = true;
    health = kMaxHealth;
    // The camera is not told to follow the robot yet; that happens when the walk-in ends.
    herocamera::SetSpeed(kCameraSpeed);
    sheet = blocks::LevelSprite(kSheet);
    sheet.SetGrid(32, 32);
    fx = blocks::LevelSprite(kJetSheet);
    fx.SetGrid(16, 16);
}

void DogRobot::SetRow(int32_t newRow, int32_t frames) {
    row = newRow;
    frameCount = frames;
    // The current frame is kept when it fits the new row's count and otherwise restarts at 0. A
    // count of 0, as the air-dash row uses, always resets it.
    if (frame >= frames)
        frame = 0;
}

void DogRobot::Update(float dt) {
    Animate(dt);
    if (intro || row == kWalkIn) {
        WalkIn(dt);
        return;
    }
    GameWideState& game = GameWide();
    float vx = 0.0f;
    // Left wins when both directions are held; lookDir 1 faces left.
    if (Controls::IsDown(kActionLeft)) {
        vx = -kWalkSpeed;
        lookDir = 1;
    } else if (Controls::IsDown(kActionRight)) {
        vx = kWalkSpeed;
        lookDir = 0;
    }
    if (PoolManager* pools = blocks::Pools()) {
        float none = 0.0f;
        // Only the sideways intent is clipped here, against blocks alone; Clip clips the full move
        // again later.
        Collision::MoveAndCollide(vx, none, dt, this, *pools, game.collisionPoolId, 1.0f);
    }
    // Holding down while A is pressed on the ground ends this update, whether or not the hero was
    // placed.
    if (Controls::IsPressed(kActionA) && !PressA())
        return;

    float vy = 0.0f;
    if (dashTime > 0.0f) {
        dashTime -= dt;
        vx = dashSpeed.x;
        vy = dashSpeed.y;
    } else if (dashSpeed.y < 0.0f) {
        dashSpeed.y += kUpDashBrake * dt;
        vy = dashSpeed.y;
    } else {
        // Once a dash is fully spent, the robot switches to the fall row and gravity takes over.
        if (dashSpeed.x != 0.0f || dashSpeed.y != 0.0f) {
            SetRow(kFall, 2);
            dashSpeed = {0.0f, 0.0f};
        }
        fallSpeed = fallSpeed >= kFallCap ? kFallCap : fallSpeed + 3.0f * dt;
        vy = fallSpeed;
    }

    const float wantedY = vy;
    Clip(vx, vy, dt);
    // wantedY keeps the intended speed, so a shortened fall counts as a landing and a shortened
    // rise as hitting a ceiling.
    const bool landed = !onGround && wantedY > 0.0f && vy < wantedY;
    if (wantedY < 0.0f && vy > wantedY)
        fallSpeed = 0.0f;
    // Leaving the ground without jumping, for example by walking off a ledge, shows the fall row.
    if (onGround && vy != 0.0f) {
        onGround = false;
        SetRow(kFall, 2);
    } else if (onGround) {
        if (vx == 0.0f) {
            if (row != kStill)
                SetRow(kStill, 1);
        } else if (row != kWalk) {
            SetRow(kWalk, 6);
        }
    }
    if (landed) {
        // Each landing restores the one air dash and stops a sideways dash.
        dashSpeed.x = 0.0f;
        onGround = true;
        canAirDash = true;
        SetRow(kStill, 1);
        frame = 0;
    } else {
        // A wall that stops the robot ends the sideways part of a dash.
        if (std::fabs(dashSpeed.x) > 1.0f)
            dashSpeed.x = vx;
        // Hitting the floor or a ceiling ends a vertical dash; when both directions are blocked,
        // the dash timer ends too.
        if (vy == 0.0f) {
            dashSpeed.y = 0.0f;
            if (vx == 0.0f)
                dashTime = 0.0f;
        }
    }
    box.x += vx * dt;
    box.y += vy * dt;
    circle.x = box.x;
    circle.y = box.y;
    speed = {vx, vy};
    step = {vx * dt, vy * dt};
}

void DogRobot::Animate(float dt) {
    frameLeft -= dt;
    if (frameLeft > 0.0f)
        return;
    // The jet alternates between its two frames at every animation tick.
    fxFrame = fxFrame == 0 ? 1 : 0;
    // The walk-in holds its frame until its time is up.
    if (!(row == kWalkIn && introTime >= 0.0f))
        frame += 1;
    frameLeft = frameTime;
    if (frame < frameCount)
        return;
    if (row == kFall) {
        // The fall row stays on its last frame until something else changes the row.
        frame = frameCount > 0 ? frameCount - 1 : 0;
        return;
    }
    frame = 0;
    // The walk-in row ends after its frames play out, which the frame hold above delays until
    // introTime drops below 0. The camera then follows the robot faster and control begins.
    if (row == kWalkIn) {
        herocamera::SetSpeed(kFollowSpeed);
        herocamera::Follow(this);
        intro = false;
        SetRow(kStill, 1);
    } else if (row == kJump) {
        // A jump's three frames play once, then the fall row takes over.
        SetRow(kFall, 2);
    }
}

void DogRobot::WalkIn(float dt) {
    // Moves right at 14 per unit with collision; the intro countdown only matters to Animate.
    introTime -= dt;
    float vx = kWalkInSpeed;
    float vy = 0.0f;
    Clip(vx, vy, dt);
    box.x += vx * dt;
    box.y += vy * dt;
    circle.x = box.x;
    circle.y = box.y;
    speed = {vx, vy};
}

void DogRobot::Clip(float& vx, float& vy, float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    const GameWideState& game = GameWide();
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, game.collisionPoolId, 1.0f);
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, game.creaturePoolId, 1.0f);
    // After clipping, the move is also stopped where it would touch a block or a creature.
    Collision::StopAtContact(vx, vy, dt, this, *pools, game.collisionPoolId, true);
    Collision::StopAtContact(vx, vy, dt, this, *pools, game.creaturePoolId, true);
}

bool DogRobot::PressA() {
    // In the air, A spends the single air dash: a left or right dash at 19 for 3.3 units, or else
    // an upward dash with no sideways part. With no dash left, A only resets the frame.
    if (!onGround) {
        if (canAirDash) {
            if (Controls::IsDown(kActionLeft)) {
                dashSpeed = {-kDashSpeed, 0.0f};
                dashTime = kDashTime;
                fxRow = 0;
            } else if (Controls::IsDown(kActionRight)) {
                dashSpeed = {kDashSpeed, 0.0f};
                dashTime = kDashTime;
                fxRow = 0;
            } else {
                dashSpeed.y = kUpDashSpeed;
                fxRow = 2;
            }
            canAirDash = false;
            SetRow(kAirDash, 0);
        }
    } else if (Controls::IsDown(kActionDown)) {
        ClimbOut();
        return false;
    } else {
        SetRow(kJump, 3);
        fallSpeed = kJumpSpeed;
        onGround = false;
    }
    frame = 0;
    return true;
}

bool DogRobot::ClimbOut() {
    // The hero is placed 5 pixels above the robot; without a pool slot nothing changes and false
    // is returned.
    Player* hero = heroforms::Place(Player(box.x, box.y - 5.0f));
    if (!hero)
        return false;
    // He hops out with a jump of his own: let go of A and his short-hop
    // rule cuts it as it cuts any of his jumps.
    hero->jumpSpeed = kHopOut;
    heroforms::TakeOver(this, hero, true);
    hero->SetFreezee(false);
    herocamera::Follow(hero);
    // The robot stays behind as a block the hero can climb into again,
    // once he has had time to get clear of it.
    QuickTimeEventBlock* block = heroforms::Place(QuickTimeEventBlock(
        tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y + 4.0f), QuickTimeEventBlock::kRobotEvent));
    if (block)
        block->startDelay = kBlockDelay;
    return true;
}

void DogRobot::NotifyCollision(GameObject* other) {
    if (!other)
        return;
    if (other->Is(TypeId<ConveyourBelt>())) {
        RideStep(other);
    } else if (other->Is(TypeId<MovingBlock>()) && RideStep(other)) {
        other->data[1] = box.x - std::trunc(box.x);
    }
}

bool DogRobot::RideStep(GameObject* carrier) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    // The carrier's own step is added to the box, and the moved box is tested against every live
    // object in the collision pool except the carrier and the robot.
    GenericRect<float> moved = box;
    moved.x += carrier->step.x;
    moved.y += carrier->step.y;
    const ObjectList list = pools->GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < list.count; ++i) {
        GameObject* o = list.objects[i];
        // Unturned boxes: the turned-rectangle test is the plain one, edges
        // included.
        if (o && o != carrier && o != this && !o->IsDead() && RectsOverlap(moved, o->box))
            return false;
    }
    // box and circle are moved directly, outside the clipping that Update does.
    box.x = moved.x;
    box.y = moved.y;
    circle.x = box.x;
    circle.y = box.y;
    return true;
}

void DogRobot::Render() {
    if (noRender)
        return;
    const bool facingLeft = lookDir != 0;
    const SDL_RendererFlip flip = facingLeft ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const int x = blocks::ScreenX(box.x);
    const int y = blocks::ScreenY(box.y);
    sheet.SetClip(frame * 32, row * 32, 32, 32);
    sheet.SetFlip(flip);
    // The 32-pixel frame is drawn 9 pixels left of and 6 pixels above the box.
    sheet.Render(x - 9, y - 6, 0.0);
    // The jet shows only after the air dash is spent, while a sideways dash runs or while rising
    // faster than 10. Its offset depends on the facing and on whether the upward jet row is used.
    if ((dashTime > 0.0f || speed.y < kJetRise) && !canAirDash) {
        const bool upward = fxRow == 2;
        const int jetX = facingLeft ? (upward ? 6 : 10) : (upward ? -7 : -12);
        const int jetY = upward ? 10 : 3;
        fx.SetClip(fxFrame * 16, fxRow * 16, 16, 16);
        fx.SetFlip(flip);
        fx.Render(x + jetX, y + jetY, 0.0);
    }
}
