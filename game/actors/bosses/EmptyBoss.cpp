/*
 * Runs the simplest boss fight as a state machine in behaviorId: waiting for the hero, dropping
 * in, filling its health, then standing to be hit. Update tries Wake, Enter and FillHealth in that
 * order, so a state reached in one can move on in the same frame. Any running combo pauses the
 * machine.
 */
#include "game/actors/bosses/EmptyBoss.h"

#include "engine/camera/Camera.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"

namespace {

constexpr float kCellSize = 32.0f;
constexpr float kFrameTime = 1.8f;
constexpr int32_t kPulledRow = 13;
constexpr float kPulledFrameTime = 1.1f;
constexpr int32_t kComboedRow = 12;
constexpr int32_t kComboedRepeats = 999;
constexpr float kComboedTime = 5.0f;
constexpr float kDropStep = 0.5f;
// The row of the big death sheet that holds a boss's halves.
constexpr int32_t kDeathRow = 8;

}  // namespace

EmptyBoss::EmptyBoss() {
    OBJ_REGISTER();
}

EmptyBoss::EmptyBoss(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 21.0f};
    solid = false;
    dmg = 2;
    health = 1;
    masterBehaviorId = 0;
    warning = blocks::LevelSprite(kWarningSheet);
    animation.SetGridSize(kCellSize, kCellSize);
    animation.SetAnimation(0, 1, kFrameTime);
}

void EmptyBoss::Update(float dt) {
    GameWideState& game = GameWide();
    // Without a hero nothing runs, not even the flash or fill timers.
    if (!game.currentPlayer)
        return;
    flashTimer -= dt;
    animation.Update(dt);
    speedX = 0.0f;
    speedY = 0.0f;
    timer -= dt;
    if (game.comboState != 0) {
        ComboReaction(dt);
        return;
    }
    if (behaviorId == kWaiting)
        Wake();
    // Enter returns true on the landing frame, which skips this frame's move.
    if (behaviorId == kEntering && Enter(dt))
        return;
    // kFighting has no step here, so from then on only blows and combos change it.
    if (behaviorId == kFilling && FillHealth(timer))
        behaviorId = kFighting;
    box.x += speedX * dt;
    box.y += speedY * dt;
}

void EmptyBoss::ComboReaction(float dt) {
    if (GameWide().comboStatus.target != this)
        return;
    if (PulledByCombo(dt)) {
        canCombo = false;
        animation.SetAnimation(kPulledRow, 0, kPulledFrameTime);
    }
    if (ComboAtFinalStage()) {
        animation.SetAnimation(kComboedRow, 1, kFrameTime);
        animation.SetRepeatTimes(kComboedRepeats);
        flashTimer = 0.0f;
        behaviorId = kComboed;
        timer = kComboedTime;
    }
}

void EmptyBoss::Wake() {
    const GameObject* hero = GameWide().currentPlayer;
    // Example: with the boss at (100, 100) and the hero at (200, 200), 200 ≤ 211 and the corners
    // are about 141 apart, within 196, so it wakes.
    if (hero->box.y <= box.y + kWakeBelow && HeroWithin(*hero, kWakeDistance)) {
        behaviorId = kEntering;
        masterBehaviorId = kPhaseAwake;
    }
}

bool EmptyBoss::Enter(float dt) {
    speedY = fallSpeed;
    if (PoolManager* pools = blocks::Pools())
        Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, kDropStep);
    box.y += speedY * dt;
    // A speed left at 0 after the collision step means it stands.
    if (speedY != 0.0f)
        return false;
    // Standing: the fight begins with the health fill. The hero was never
    // frozen for this boss.
    Activate("empty");
    behaviorId = kFilling;
    return true;
}

void EmptyBoss::Render() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const bool flashing = flashTimer > 0.0f;
    if (flashing)
        hitflash::Begin();
    // The 16-wide body sits 8 in from the left of its 32-pixel cell, and the cell is drawn 10
    // above the box top.
    animation.Render(box.x - static_cast<float>(camera.x) - 8.0f, box.y - static_cast<float>(camera.y) - 10.0f, sprite,
                     flip, 0.0f);
    if (flashing)
        hitflash::End();
    DrawComboSign(warning);
}

void EmptyBoss::NotifyDamage(GameObject*, int32_t amount) {
    if (amount == kDashBlow)
        return;
    if (immune) {
        RefuseBlow();
        return;
    }
    if (TakeBlow(amount))
        FallApart(box.x - 7.0f, box.y - 4.0f, kDeathRow, kTwoPieces);
}
