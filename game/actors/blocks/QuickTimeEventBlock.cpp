/*
 * Holds a named trigger. Its update lets a falling block drop, waits out startDelay, raises touch
 * for an overlapping hero, runs the built-in scenes and raises the per-frame event. Raise looks up
 * a handler by the block's own name, so only names found in handlers react. NotifyInPool installs
 * the robot, lua and lava handlers and announces the placement. A falling block resting on a
 * moving platform or conveyor is shifted by that carrier's step.
 */
#include "game/actors/blocks/QuickTimeEventBlock.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/MovingBlock.h"
#include "objects/collision/RectGeometry.h"

namespace {
constexpr float kFallCap = 15.0f;
}  // namespace

QuickTimeEventBlock::QuickTimeEventBlock() {
    OBJ_REGISTER();
    depth = kDrawKey;
}

QuickTimeEventBlock::QuickTimeEventBlock(int32_t x, int32_t y, const std::string& event) : name(event) {
    OBJ_REGISTER();
    depth = kDrawKey;
    box = {static_cast<float>(x), static_cast<float>(y), 16.0f, 16.0f};
    circle.x = box.x;
    circle.y = box.y;
    solid = false;
    dead = false;
    if (name == kWall1Event) {
        sprite = blocks::LevelSprite(kWall1Sheet);
        sprite.SetClip(0, 0, 16, 32);
        solid = true;
    } else if (name == kWall2Event) {
        sprite = blocks::LevelSprite(kWall2Sheet);
        sprite.SetClip(0, 0, 16, 32);
    } else if (name == kSaveEvent) {
        box.h = 32.0f;
    }
}

void QuickTimeEventBlock::NotifyInPool(BasepoolBase*) {
    if (name.empty())
        return;
    // Every named block gets the same three entries, but Raise runs only the one that matches its
    // own name.
    handlers[kRobotEvent] = &QuickTimeEventBlock::RobotHandler;
    handlers[kScriptEvent] = &QuickTimeEventBlock::ScriptHandler;
    handlers[kLavaEvent] = &QuickTimeEventBlock::LavaHandler;
    renderEvents[kScriptEvent] = true;
    renderEvents[kLavaEvent] = true;
    Raise(0.0f, kQtePlaced, this);
}

void QuickTimeEventBlock::Register() {
    Raise(1.0f, kQtePlaced, this);
}

void QuickTimeEventBlock::Raise(float value, QTE_EventType type, GameObject* object) {
    const auto found = handlers.find(name);
    if (found != handlers.end() && found->second)
        (this->*(found->second))(value, type, object);
}

void QuickTimeEventBlock::Update(float dt) {
    if (falls)
        Fall(dt);
    // While the delay lasts, falling still happens, but no touch, built-in or frame events run and
    // the timer does not count.
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    if (GameObject* hero = blocks::CurrentPlayer()) {
        const bool touching = RectsOverlap(hero->box, box);
        if (touching)
            Raise(dt, kQteTouch, this);
        RunBuiltInEvents(dt, touching);
    }
    Raise(dt, kQteFrame, this);
    if (timer.enabled)
        timer.time -= dt;
}

void QuickTimeEventBlock::Fall(float dt) {
    // Speed grows by 2 per time unit while it is at most kFallCap, so it can end slightly above 15
    // (14.9 plus 2 * dt).
    if (fallSpeed <= kFallCap)
        fallSpeed += 2.0f * dt;
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    const GameWideState& game = GameWide();
    float vx = 0.0f;
    float vy = fallSpeed;
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, game.collisionPoolId, 1.0f);
    Collision::MoveAndCollide(vx, vy, dt, this, *pools, game.creaturePoolId, 1.0f);
    Collision::StopAtContact(vx, vy, dt, this, *pools, game.collisionPoolId, true);
    Collision::StopAtContact(vx, vy, dt, this, *pools, game.creaturePoolId, true);
    box.y += vy * dt;
    circle.y = box.y;
}

void QuickTimeEventBlock::Render() {
    if (sprite.GetTexture())
        sprite.Render(blocks::ScreenX(box.x, ExtraX), blocks::ScreenY(box.y, ExtraY), 0.0);
    // Looking up a name with operator[] adds a false entry, so names outside renderEvents draw
    // only the sprite.
    if (renderEvents[name])
        Raise(0.0f, kQteRender, this);
}

void QuickTimeEventBlock::NotifyCollision(GameObject* other) {
    Raise(0.0f, kQteCollision, other);
    if (!falls || !other)
        return;
    const bool platform = other->Is(TypeId<MovingBlock>());
    if (!platform && !other->Is(TypeId<ConveyourBelt>()))
        return;
    GenericRect<float> moved = box;
    moved.x += other->step.x;
    moved.y += other->step.y;
    PoolManager* pools = blocks::Pools();
    // The shift is refused when the moved box would touch a solid block, which leaves the trigger
    // in place and carried unchanged.
    if (!pools || Collision::TouchesSolidBlock(this, *pools, moved))
        return;
    box = moved;
    circle.x = box.x;
    circle.y = box.y;
    // carried makes the robot handler's next approach step use the faster rate of 5; the handler
    // then clears it.
    carried = true;
    // The platform is drawn on the same pixel grid as what it carries.
    if (platform)
        other->data[0] = moved.x - std::trunc(moved.x);
}

void QuickTimeEventBlock::NotifyDamage(GameObject* source, int32_t amount) {
    Raise(static_cast<float>(amount), kQteDamage, source);
}
