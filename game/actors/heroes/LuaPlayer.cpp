/*
 * Runs a script-driven hero. Each frame, the crush test judges the contacts gathered since the
 * last update, the list is cleared, and then OnUpdate is called. NotifyCollision fills that list
 * and sorts each touching object into one of four kinds: a slippery floor, a carrier, a creature,
 * or something else. Most kinds end in OnNotifyCollision. Every other hook is forwarded to the
 * function of the same name on the object's table.
 */
#include "game/actors/heroes/LuaPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/PlayerContacts.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/monsters/Monster.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaCaller.h"

namespace {
// How many pixels a block may overlap the player before ProcessCrushing counts a crush: a depth of
// 2 is tolerated, and 3 or more deals kCrushDamage.
constexpr int32_t kWallDepth = 3;
constexpr int32_t kNoDamage = -1;  // what OnNotifyCollision gets beside the object
}  // namespace

LuaPlayer::LuaPlayer() {
    OBJ_REGISTER();
    health = 0;
}

LuaPlayer::LuaPlayer(float x, float y) : LuaPlayer() {
    box = {x, y, kSize, kSize};
    health = kStartHealth;
    lookDir = 0;
    offsetOnDash = true;
    hurtFlag = true;
    hurtSinceCheck = true;
}

void LuaPlayer::Update(float dt) {
    // ProcessCrushing answers false only in the piston case, so only that case skips OnUpdate.
    const bool crushedByPiston = !ProcessCrushing();
    // Whatever the test found, the next one starts from this frame's
    // contacts only: a crush is not dealt again from an old list.
    contactCount = 0;
    std::fill(std::begin(contacts), std::end(contacts), nullptr);
    if (crushedByPiston)
        return;
    CallFromField("OnUpdate", this, dt);
}

void LuaPlayer::Render() {
    if (GetLevelContext().ReadyCountdownRunning())
        return;
    CallFromField("OnRender", this);
}

void LuaPlayer::Kill() {
    health = 0;
    CallFromField("OnKill", this);
}

void LuaPlayer::NotifyDamage(GameObject* source, int32_t amount) {
    CallFromField("OnNotifyDamage", this, source, amount);
}

void LuaPlayer::Shutdown() {
    CallFromField("OnShutdown", this);
}

void LuaPlayer::SetFreezee(bool on) {
    CallFromField("OnFreezeePlayer", this, on);
}

void LuaPlayer::Signal(int32_t value) {
    CallFromField("OnSignal", this, value);
}

void LuaPlayer::SetWind(float w) {
    CallFromField("OnSetWind", this, w);
}

void LuaPlayer::MakeJump(float speed) {
    CallFromField("OnMakeJump", this, speed);
}

bool LuaPlayer::Setup() {
    SetCurrentPlayer(this);
    // The running level's camera follows it; outside a level, the engine's.
    if (LevelContext& level = GetLevelContext(); level.Running())
        level.SetCameraTarget(this, false, false, {0.0f, 0.0f});
    else
        Camera::GetInstance().FollowObject(&box, false);
    return true;
}

void LuaPlayer::AddContact(GameObject* other) {
    // Contacts past the eighth in one frame are dropped, and repeats are not filtered, so one
    // object touched often can fill the list.
    if (contactCount < kMaxContacts)
        contacts[contactCount++] = other;
}

bool LuaPlayer::ProcessCrushing() {
    const auto [block, piston, belt] = playercontacts::FindCrushParts(contacts, contactCount);
    // A piston with neither a block nor a belt to press against cannot crush: the answer is true
    // and nothing is dealt.
    if (piston && !block && !belt)
        return true;
    // The player's top is below the piston's bottom edge. For example, a piston at y 100 with
    // height 20 ends at 120, so a player at y 121 qualifies, provided the piston's first data slot
    // is 0.
    if (piston && box.y > piston->box.y + piston->box.h && piston->data[0] == 0.0f) {
        playercontacts::LogPistonDeath(piston, this);
        NotifyDamage(this, kCrushDamage);
        return false;
    }
    // Wall crush: for example, a depth of 3 with kWallDepth 3 deals 1999 damage, but the answer
    // stays true, so OnUpdate still runs.
    if (block) {
        const int32_t depth = playercontacts::WallDepth(this, block);
        if (depth >= kWallDepth) {
            playercontacts::LogWallDeath();
            NotifyDamage(this, kCrushDamage);
        }
    }
    return true;
}

bool LuaPlayer::RideCarrier(GameObject* carrier) {
    // A carrier that did not move answers false, and NotifyCollision then skips OnNotifyCollision.
    if (carrier->step.x == 0.0f && carrier->step.y == 0.0f)
        return false;
    GenericRect<float> moved = box;
    moved.x += carrier->step.x;
    moved.y += carrier->step.y;
    bool blocked = false;
    // Without a running state nothing is checked, so the move always happens.
    if (StateObjects* objects = CurrentObjects()) {
        const ObjectList blocks = objects->poolManager.GetObjects(GameWide().collisionPoolId);
        for (int32_t i = 0; i < blocks.count; ++i) {
            GameObject* block = blocks.objects[i];
            // The carrier itself may be in the way too, as it is for a
            // script's UpdateMovingCollision.
            if (!block || block == this || !block->solid || block->IsDead() ||
                !RectsOverlap(moved, block->box))
                continue;
            blocked = true;
            AddContact(block);
        }
    }
    if (!blocked) {
        box.x = moved.x;
        box.y = moved.y;
        CallFromField("OnUpdateExtraSpeed", this, carrier->speed);
        // The carrier's first data slot receives the fractional part of the player's x: 10.75
        // gives 0.75, and -2.25 gives -0.25 because trunc rounds toward zero.
        carrier->data[0] = box.x - std::trunc(box.x);
    }
    return true;
}

bool LuaPlayer::MeetCreature(GameObject* other) {
    auto* monster = dynamic_cast<Monster*>(other);
    auto* boss = dynamic_cast<Boss*>(other);
    // A boss with positive damage is checked first; only otherwise does a spiky monster's damage
    // go to OnTouchSpiky.
    if (boss && boss->dmg > 0)
        CallFromField("OnTouchSpiky", this, other, boss->dmg);
    else if (monster && monster->spiky)
        CallFromField("OnTouchSpiky", this, other, monster->dmg);
    if (monster && monster->haveDrag) {
        const bool moving = monster->speed.x != 0.0f || monster->speed.y != 0.0f;
        const bool moved = monster->lastStep.x != 0.0f || monster->lastStep.y != 0.0f;
        // Dragging needs a solid monster with both nonzero speed and a nonzero last step. Any
        // other dragging monster answers false, which ends the contact before OnNotifyCollision.
        if (!monster->solid || !moving || !moved)
            return false;
        box.x += monster->lastStep.x;
        box.y += monster->lastStep.y;
        CallFromField("OnUpdateExtraSpeed", this, monster->speed);
    }
    return true;
}

void LuaPlayer::NotifyCollision(GameObject* other) {
    if (!other || other->IsDead() || other->Is(TypeId<GenericPlayer>()))
        return;
    AddContact(other);
    // The block's top must lie strictly below the player's bottom: with y 100 and height 32, the
    // block's y must exceed 132.
    if (playercontacts::IsSlipperyBlock(other) && other->box.y > box.y + box.h) {
        CallFromField("OnUpdateSlippery", this, true);
    } else if (other->Is(kTypeCarrier) && other->solid) {
        if (!RideCarrier(other))
            return;
    } else if (dynamic_cast<Monster*>(other) || dynamic_cast<Boss*>(other)) {
        if (!MeetCreature(other))
            return;
    } else {
        // Any other object is told of the player in turn.
        other->NotifyCollision(this);
    }
    // This is reached for slippery floors, moving carriers, creatures that answered true, and all
    // other objects.
    CallFromField("OnNotifyCollision", this, other, kNoDamage);
}
