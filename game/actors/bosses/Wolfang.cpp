// The wolf's life cycle: waking, dropping in, the health fill, the combo
// reaction, hits, death and drawing. Its attacks are in WolfangAttacks.cpp.
#include "game/actors/bosses/Wolfang.h"

#include "engine/camera/Camera.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"
#include "objects/effects/Particle.h"

namespace {

// Frame grid size of the body animation.
constexpr float kCellSize = 32.0f;
constexpr float kStandTime = 1.8f;
constexpr float kMaxFall = 15.0f;
constexpr float kGravity = 3.0f;
constexpr float kDropStep = 0.5f;
// Animation row shown while a combo holds the wolf.
constexpr int32_t kComboedRow = 14;
constexpr float kPulledFrameTime = 1.1f;
constexpr float kComboedTime = 5.0f;
constexpr float kWakeCameraSpeed = 4.0f;
constexpr float kFightCameraSpeed = 32.0f;
// Pause before the first attack once the health fill ends.
constexpr float kFirstAttackDelay = 5.0f;
constexpr int32_t kDeathRow = 8;
// The slash effect of the dive stays this far left of the wolf.
constexpr float kSlashEffectShift = 35.0f;

}  // namespace

// Pool-slot constructor: nothing set beyond registration.
Wolfang::Wolfang() {
    OBJ_REGISTER();
}

Wolfang::Wolfang(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 21.0f};
    solid = false;
    dmg = 3;
    masterBehaviorId = 0;
    health = 1;
    warningSprite = blocks::LevelSprite(kWarningSheet);
    bodySprite = blocks::LevelSprite(kBodySheet);
    effectSprite = blocks::LevelSprite(kPounceTrail);
    animation.SetGridSize(kCellSize, kCellSize);
    animation.SetAnimation(0, 1, kStandTime);
}

// Speeds go through the collision step in kDropStep increments and may come back changed; callers
// read a zeroed speedY as ground.
bool Wolfang::Clip(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, kDropStep);
    return true;
}

void Wolfang::Update(float dt) {
    GameWideState& game = GameWide();
    if (!game.currentPlayer)
        return;
    // Render flashes the body while flashTimer is above 0.
    flashTimer -= dt;
    animation.Update(dt);
    timer -= dt;
    // Speeds are cleared every frame, so only the step that runs this frame moves the wolf.
    speedX = 0.0f;
    speedY = 0.0f;
    // Only a combo on this wolf holds it; one on another enemy does not.
    if (game.comboState != 0 && game.comboStatus.target == this) {
        ComboReaction(dt);
        return;
    }
    if (fallSpeed < kMaxFall)
        fallSpeed += kGravity * dt;
    // Wake runs each frame until the hero comes into place.
    if (behaviorId == kWaiting)
        Wake();
    if (behaviorId == kDropping) {
        Drop(dt);
        // Drop moves the box itself, so Update returns before its own move.
        return;
    }
    // The first attack waits for FillHealth to report the bar full.
    if (behaviorId == kFilling && FillHealth(timer)) {
        behaviorId = kFighting;
        attackDelay = kFirstAttackDelay;
        Camera::GetInstance().speed = kFightCameraSpeed;
    }
    if (masterBehaviorId == kPhaseFight)
        Fight(dt);
    // The slash effect follows the wolf; once it dies the pointer is dropped, so no dead particle
    // is kept.
    if (slashEffect && !slashEffect->IsDead())
        slashEffect->box.x = box.x - kSlashEffectShift;
    else
        slashEffect = nullptr;
    box.x += speedX * dt;
    box.y += speedY * dt;
}

void Wolfang::ComboReaction(float dt) {
    if (PulledByCombo(dt)) {
        canCombo = false;
        animation.SetAnimation(kComboedRow, 0, kPulledFrameTime);
    }
    // After the combo, the camera holds on the arena. kLeapBack accepts row 14, so once
    // kComboedTime runs out the wolf leaps to an arena end.
    if (ComboAtFinalStage()) {
        LockCameraOn(arenaRect, 0.0f);
        animation.SetAnimation(kComboedRow, 1, -1.0f);
        animation.loops = 999;
        attackState = kLeapBack;
        behaviorId = kRecovering;
        timer = kComboedTime;
    }
}

// Example: wolf at (0,0) and hero at (50,80). Then dx 50 > 0, dy 80 > 0 and 80 ≤ 111, so with the
// hero within 196 it wakes.
void Wolfang::Wake() {
    GameObject* hero = GameWide().currentPlayer;
    const float dx = hero->box.x - box.x;
    const float dy = hero->box.y - box.y;
    // Only a hero coming up below and to the right wakes it.
    if (!(hero->box.y <= box.y + kWakeBelow && HeroWithin(*hero, kWakeDistance) && dy > 0.0f && dx > 0.0f))
        return;
    FreezeHero(true);
    animation.SetAnimation(2, 8, 0.4f);
    animation.canRepeat = true;
    behaviorId = kDropping;
    masterBehaviorId = kPhaseAwake;
    timer = kFillStep;
    // Camera target 48 px right of and 64 px below the wolf's resting spot.
    arenaRect = {box.x + 48.0f, box.y + 64.0f, 16.0f, 16.0f};
    LockCameraOn(arenaRect, kWakeCameraSpeed);
}

void Wolfang::Drop(float dt) {
    speedY = fallSpeed;
    if (!Clip(dt))
        return;
    box.y += speedY * dt;
    // A nonzero speedY after clipping means the wolf is still falling.
    if (speedY != 0.0f)
        return;
    Activate("wolfang");
    behaviorId = kFilling;
    if (GenericPlayer* player = GetCurrentPlayer())
        player->offsetOnDash = false;
    animation.SetAnimation(3, 2, 2.5f);
    animation.canRepeat = false;
    // The arena runs from the landing point to kArenaWidth to its right at the same height.
    arenaLeftPoint = {box.x, box.y};
    arenaRightPoint = {box.x + kArenaWidth, box.y};
    GameWide().followBackOnCombo = false;
}

void Wolfang::NotifyDamage(GameObject*, int32_t amount) {
    // Dash blows and anything before the fight phase are ignored.
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    if (canCombo) {
        comboHitCount += 1;
        // Three hits end its open spell at the next update.
        if (comboHitCount >= 3)
            animation.loops = kOpenLoops + 1;
    }
    if (spinning) {
        RefuseBlow();
        return;
    }
    // Only a blow that TakeBlow accepts goes on to release the camera and break the wolf apart on
    // kDeathRow.
    if (!TakeBlow(amount))
        return;
    GameWideState& game = GameWide();
    if (game.mainBoss != this) {
        // Not the level's boss: nobody else gives the camera back.
        game.followBackOnCombo = true;
        if (GenericPlayer* player = GetCurrentPlayer()) {
            player->offsetOnDash = true;
            GetLevelContext().SetCameraTarget(player, true, true, {0.0f, 0.0f});
        }
    }
    FallApart(box.x - 7.0f, box.y - 4.0f, kDeathRow, kTwoPieces);
}

void Wolfang::Render() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const float cx = static_cast<float>(camera.x);
    const float cy = static_cast<float>(camera.y);
    const bool flashing = flashTimer > 0.0f;
    if (flashing)
        hitflash::Begin();
    animation.ApplyFrame(bodySprite, flip);
    // The offsets place the 32 px cell over the 16×21 box; drawOffset shifts it for wall and spin
    // poses.
    animation.Render(box.x - cx - 8.0f + drawOffset.x, box.y - cy - 10.0f + drawOffset.y, bodySprite, flip, 0.0f);
    if (flashing)
        hitflash::End();
    // Rows 4 and 5 are the two pounce rows; the trail frame is the 48×32 strip at the body's
    // column.
    if ((animation.sprY == 4 || animation.sprY == 5) && effectSprite.IsLoaded()) {
        effectSprite.SetClip(48 * animation.sprX, 0, 48, 32);
        effectSprite.SetFlip(flip != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        effectSprite.Render(tarn::TruncateToInt(box.x - cx - (flip == 1 ? 30.0f : 2.0f)),
                            tarn::TruncateToInt(box.y - cy - 12.0f), 0.0);
    }
    DrawComboSign(warningSprite);
}
