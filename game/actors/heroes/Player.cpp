/*
 * Builds the hero on foot and handles what touches it. The constructor resets the game-wide combo
 * record and sets the shared camera's speed and offset. Collisions are stored once each for the
 * crush test, then split into ice, carriers, creatures and other objects. A carrier moves the hero
 * at most once while carried stays set, and the hero's feet are kept just above a rising platform.
 * Dashing shrinks the box to 8 × 8 with the same feet position; ending the dash restores it.
 */
#include "game/actors/heroes/Player.h"

#include <cmath>
#include <limits>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/monsters/Monster.h"
#include "game/actors/heroes/PlayerContacts.h"
#include "game/world/GameWideState.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"

namespace {
// Without a current state the sheet is an empty Sprite.
Sprite SheetSprite(const char* path) {
    GenericState* state = Game::GetCurrentState();
    return state ? state->assetManager.MakeSprite(path) : Sprite();
}
}  // namespace

void Player::PlayFlatSound(const char* name) {
    Sound::PlayOnce(name, false, 128, 0, {0.0f, 0.0f, 0.0f});
}

Player::Player() {
    OBJ_REGISTER();
    health = 0;
    offsetOnDash = true;
}

const HeroRules& Player::Rules() const {
    // One static table is shared by every Player; a form with other numbers overrides Rules.
    static const HeroRules rules{
        .deathImage = kDeathImage,
        .groundSwingRow = 6,
        .airSwingRow = 9,
        .airChainRow = 7,
        .chainEndRow = 8,
        .airChainEndRow = 9,
        .landingSwingRow = 8,
        .chainLength = 3,
        .queueLimit = 3,
        .airSwingQueue = -100,
        .airSwingStartsChain = false,
        .chainWindow = 2.0f,
        .chainCooldown = 1.4f,
        .airRecoveryFrameTime = 2.0f,
        .ledgeGrace = 0.25f,
        .airChainWindow = 0.0f,
        .fallFrameTime = 1.3f,
        .bounceOffWalls = false,
        .logGraceEnd = false,
        .freeComboWrap = 6,
        .comboFacesRight = true,
        .headX = {{82.0f, 86.0f}, {73.0f, 77.0f}},
        .headY = {64.0f, 66.0f},
        .noseX = {{86, 87}, {73, 74}},
        .noseY = {66, 66},
    };
    return rules;
}

Player::Player(float x, float y) : Player(x, y, kSheet, kFxSheet) {}

Player::Player(float x, float y, const char* sheetName, const char* fxName) {
    OBJ_REGISTER();
    GameWideState& game = GameWide();
    // Every hero built at a spawn point wipes the game-wide combo record and turns on the combo's
    // camera use.
    game.comboStatus = ComboStatus();
    game.comboUseCamera = 1;
    // The box is 8 × 16, set 2 pixels right of the spawn x.
    box = {x + 2.0f, y, 8.0f, 16.0f};
    circle.x = box.x;
    circle.y = box.y;
    solid = true;
    noRender = false;
    offsetOnDash = true;
    sheet = SheetSprite(sheetName);
    sheet.SetGrid(16, 32);
    fx = SheetSprite(fxName);
    fx.SetGrid(32, 32);
    jumpSpeed = 10.0f;
    health = kMaxHealth;
    frameCount = 2;
    frameTime = 1.3f;
    frameLeft = 1.3f;
    visible = true;
    victoryTimer = 15.0f;
    healTime = 1.0f;
    iceSpeed = 4.0f;
    Camera& camera = Camera::GetInstance();
    // These settings go to the single engine camera, so constructing a hero changes the view for
    // everyone.
    camera.speed = 32.0f;
    camera.followOffset = {0, 0};
}

void Player::TouchCreature(GameObject* creature) {
    // Both sides are told only when the boxes overlap, the hero first.
    if (!RectsOverlap(box, creature->box))
        return;
    NotifyCollision(creature);
    creature->NotifyCollision(this);
}

void Player::NotifyInPool(BasepoolBase*) {
    // On entering a pool, the camera follows the hero with the smoothing it already has.
    herocamera::Follow(this);
}

void Player::ForceSprite(int32_t frame, int32_t row, bool on) {
    forcedFrame = frame;
    forcedRow = row;
    forcedSprite = on;
}

void Player::SetRow(int32_t row, int32_t frames, float time) {
    animRow = row;
    animFrame = 0;
    frameCount = frames;
    frameTime = time;
    frameLeft = time;
}

void Player::StartDash() {
    // A second StartDash while dashing does nothing.
    if (onDash)
        return;
    onDash = true;
    dashTime = kDashTime;
    // Moving down by 8 while halving the height keeps the feet in place: y 100 with height 16 ends
    // at 116, and so do y 108 with height 8.
    box.y += 8.0f;
    if (offsetOnDash)
        Camera::GetInstance().followOffset = {0, -4};
    box.w = 8.0f;
    box.h = 8.0f;
    SetRow(20, 2, 0.9f);
}

void Player::EndDash() {
    if (!onDash)
        return;
    box.y -= 8.0f;
    onDash = false;
    Camera::GetInstance().followOffset = {0, 0};
    box.w = 8.0f;
    box.h = 16.0f;
    // Back to row 0 with the current frame time kept.
    SetRow(0, 0, frameTime);
    dashTime = 0.0f;
}

void Player::Signal(int32_t value) {
    // Only signal 1 starts encasing, and only when the hero is not already encased and not hurt.
    if (value != 1 || iceTime > 0.0f || hurtTimer > 0.0f)
        return;
    shakeTime = 0.0f;
    iceTime = 20.0f;
    mashCount = 0;
}

void Player::MakeJump(float speed) {
    jumpSpeed = speed;
    forcedJump = true;
}

bool Player::StandingRoomFree(const std::vector<GameObject*>& list, float left, float width) const {
    // The room runs from 10 above the box to 18 high: a dashing box at y 108 gives 98 to 116,
    // which covers the standing box from 100 to 116.
    const GenericRect<float> room{left, box.y - 10.0f, width, 18.0f};
    return !Collision::CheckCollision(const_cast<Player*>(this), true, room, list);
}

void Player::RememberContact(GameObject* other) {
    // The clips may touch one block several times a frame; repeats would
    // only crowd the others out.
    for (int32_t i = 0; i < contactCount; ++i)
        if (contacts[i] == other)
            return;
    // Past eight distinct contacts, further ones are dropped.
    if (contactCount < kMaxContacts)
        contacts[contactCount++] = other;
}

void Player::RideCarrier(GameObject* other) {
    // Its step is the distance it went since the hero last stood on it:
    // added once, not at every touch of the frame's clips.
    if (carried || (other->step.x == 0.0f && other->step.y == 0.0f))
        return;
    GenericRect<float> moved = box;
    moved.x += other->step.x;
    moved.y += other->step.y;
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return;
    const ObjectList blocks = objects->poolManager.GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < blocks.count; ++i) {
        GameObject* block = blocks.objects[i];
        // The carrier itself and the hero are skipped; any other solid, live block overlapping the
        // moved box stops the ride.
        if (block == other || block == this || !block->solid || block->IsDead() || !RectsOverlap(moved, block->box))
            continue;
        // Something stands in the way: remembered for the crush test.
        RememberContact(block);
        // A blocked ride leaves carried false, so a later touch in the same frame may try again.
        return;
    }
    // On its top (at most one of its steps into it, where it rose since).
    const float top = other->box.y;
    // For example, with a top of 200 and step.y -2, feet up to 202 still count as on top.
    const bool onTop = box.y + box.h <= top + std::fabs(other->step.y);
    box.x = moved.x;
    box.y = moved.y;
    carried = true;
    // The same step added to his position and to the carrier's rounds
    // differently; frame after frame his feet would creep onto or into its
    // top, where a one-way platform no longer holds him. They stay the
    // least amount above it.
    if (other->step.y != 0.0f && onTop && box.y + box.h >= top) {
        box.y = top - box.h;
        for (int n = 0; n < 8 && box.y + box.h >= top; ++n)
            box.y = std::nextafter(box.y, -std::numeric_limits<float>::infinity());
    }
    carry = other->speed;
    // The carrier's first data slot receives the fractional part of the hero's x, with trunc
    // rounding toward zero.
    other->data[0] = box.x - std::trunc(box.x);
}

void Player::NotifyCollision(GameObject* other) {
    // A dead hero ignores all contacts, as do other players.
    if (!other || IsDead() || other->Is(TypeId<GenericPlayer>()))
        return;
    RememberContact(other);
    if (playercontacts::IsSlipperyBlock(other)) {
        // Ice needs the feet strictly above the block's top; a slippery block is never told of the
        // hero.
        if (box.y + box.h < other->box.y)
            onIce = true;
        return;
    }
    if (other->Is(kTypeCarrier) && other->solid) {
        RideCarrier(other);
        return;
    }
    auto* monster = dynamic_cast<Monster*>(other);
    auto* boss = dynamic_cast<Boss*>(other);
    if (monster || boss) {
        if (hurtTimer <= 0.0f) {
            if (boss) {
                // A boss with no damage ends the contact here.
                if (boss->dmg < 1)
                    return;
                NotifyDamage(other, boss->dmg);
            } else if (monster->spiky) {
                NotifyDamage(other, monster->dmg);
            }
        }
        // Dragging works even while hurt: a solid monster both moving and having stepped carries
        // the hero by its last step.
        if (monster && monster->haveDrag && monster->solid && (monster->speed.x != 0.0f || monster->speed.y != 0.0f) &&
            (monster->lastStep.x != 0.0f || monster->lastStep.y != 0.0f)) {
            box.x += monster->lastStep.x;
            box.y += monster->lastStep.y;
            carry = monster->speed;
        }
        return;
    }
    other->NotifyCollision(this);
}
