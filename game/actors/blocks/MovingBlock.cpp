/*
 * Moves a platform by its speed once ten settling updates have passed, and keeps the step it took
 * so riders can add it. When its next box meets a collision-pool object it reverses, or a floater
 * sinks. A floater starts in its rising row, not solid, turns solid on the burst frame and then
 * plays the travel row at pathSpeed. Sinking, begun by a floater's bounce or by an expired
 * duration, turns the block non-solid on the same frame number and kills it when the row ends.
 */
#include "game/actors/blocks/MovingBlock.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/projectiles/Projectile.h"
#include "objects/LuaObject.h"
#include "objects/collision/RectGeometry.h"

namespace {
// Rows of the floater's sheet (the sinking row is every kind's).
constexpr int kTravelRow = 1;
constexpr int kSinkRow = 2;
constexpr int kBurstFrame = 3;
}  // namespace

MovingBlock::MovingBlock() {
    OBJ_REGISTER();
}

MovingBlock::MovingBlock(float x, float y, GenericPoint<float> speedValue, const std::string& kind) {
    OBJ_REGISTER();
    box = {x, y, 32.0f, 8.0f};
    solid = true;
    speed = speedValue;
    pathSpeed = speedValue;
    previousBox = box;
    dead = false;
    if (kind == "small") {
        sprite = blocks::LevelSprite(kSmallSheet, 3, 1.0f);
        box.w = 16.0f;
    } else if (kind == "floater") {
        sprite = blocks::LevelSprite(kFloaterSheet);
        sprite.SetGrid(32, 16);
        blocks::PlayRow(sprite, 0, 5, 1.0f);
        step = {0.0f, 0.0f};
        drawOffsetY = 1;
        solid = false;
        mode = kFloater;
    } else {
        sprite = blocks::LevelSprite(kSheet, 3, 1.0f);
    }
}

bool MovingBlock::Is(int32_t type) {
    // Also answers yes for kTypeCarrier, so checks for the carrier type match every kind.
    return type == typeNumber || type == kTypeCarrier;
}

void MovingBlock::SetDuration(float value, bool add) {
    duration = add ? duration + value : value;
}

void MovingBlock::StartSinking() {
    mode = kSinking;
    blocks::PlayRow(sprite, kSinkRow, 6, 1.0f);
}

void MovingBlock::Bounce(const GenericRect<float>& next) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    const ObjectList list = pools->GetObjects(GameWide().collisionPoolId);
    const int32_t luaObject = TypeId<LuaObject>();
    for (int32_t i = 0; i < list.count; ++i) {
        GameObject* object = list.objects[i];
        if (!object || object == this || object->IsDead() || object->typeNumber == luaObject ||
            !RectsOverlap(next, object->box))
            continue;
        if (bounceCooldown > 0.0f)
            continue;
        // After the first hit the cooldown is positive, so further overlaps in this call and any
        // within the next kBounceCooldown of time are skipped.
        bounceCooldown = kBounceCooldown;
        if (mode == kFloater) {
            StartSinking();
            speed = {0.0f, 0.0f};
            step = {0.0f, 0.0f};
        } else {
            speed = {-speed.x, -speed.y};
        }
    }
}

void MovingBlock::Update(float dt) {
    if (blocks::ComboRunning())
        return;
    if (duration != kEndless) {
        duration -= dt;
        if (duration < 0.0f) {
            // Resetting to kEndless makes the countdown run out only once.
            duration = kEndless;
            StartSinking();
        }
    }
    GameObject* player = blocks::CurrentPlayer();
    // One way: solid for a hero above it. Without a hero it stays as it was.
    if (player)
        solid = box.y > player->box.y + player->box.h;
    sprite.Update(dt);
    // On the burst frame, a floater that the one-way test left non-solid becomes solid, and a hero
    // already inside it takes kBurstDamage.
    if (mode == kFloater && sprite.currentFrame.x == kBurstFrame && !solid) {
        solid = true;
        if (player && RectsOverlap(player->box, box))
            player->NotifyDamage(this, kBurstDamage);
    } else if (mode == kSinking && sprite.currentFrame.x == kBurstFrame) {
        solid = false;
    }
    if (sprite.IsAnimationOver()) {
        if (mode == kFloater) {
            blocks::PlayRow(sprite, kTravelRow, 4, 1.0f);
            speed = pathSpeed;
            step = {pathSpeed.x * dt, pathSpeed.y * dt};
        } else if (mode == kSinking) {
            dead = true;
            return;
        }
    }
    // v is copied before Bounce, so a reversal made in this update changes only the next update's
    // movement.
    GenericPoint<float> v = speed;
    const GenericRect<float> next{box.x + v.x * dt, box.y + v.y * dt, box.w, box.h};
    bounceCooldown -= dt;
    if (solid && player && player != this && RectsOverlap(box, blocks::CameraRect()) && !player->IsDead() &&
        !player->Is(TypeId<Projectile>()) && RectsOverlap(player->box, box))
        Collision::PushOutOf(player, this, v);
    Bounce(next);
    // For the first kSettleFrames updates the block still pushes and bounces, but it neither moves
    // nor updates step.
    if (settleFrames > 0) {
        --settleFrames;
        return;
    }
    step = {v.x * dt, v.y * dt};
    if (PoolManager* pools = blocks::Pools())
        Collision::MoveAndCollide(v.x, v.y, dt, this, *pools, GameWide().collisionPoolId, 0.5f);
    previousBox = box;
    box.x += v.x * dt;
    box.y += v.y * dt;
}

void MovingBlock::Render() {
    // data[0] is a sub-pixel shift written by a carried trigger when it collides; it is applied to
    // one render and then cleared.
    const float correction = data[0];
    data[0] = 0.0f;
    sprite.Render(blocks::ScreenX(box.x - correction), blocks::ScreenY(box.y) - drawOffsetY, 0.0);
}
