/*
 * A mole boss driven by a state machine on behaviorId. It waits until the hero comes within
 * kWakeDistance, freezes him, drops in from above with a thud, locks the camera on its arena and
 * fills its health, then picks attacks from attackBag. Each Update animates, runs one state, and
 * moves the box by a Move that defaults to falling; the arc states clear its apply flag and move
 * the box themselves. The stuck state opens a combo window, and a finished combo goes through
 * kComboed into a spin.
 */
#include "game/actors/bosses/MoleNinja.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/log/Console.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/projectiles/Shuriken.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/HalfDead.h"

namespace {

// The body sheet is cut into 16 x 32 cells: the clip is frame times kCellW across and row times
// kCellH down.
constexpr float kCellW = 16.0f;
constexpr float kCellH = 32.0f;
// Effect cells are square, 32 x 32.
constexpr float kEffectCell = 32.0f;
// At this combo stage the camera goes back to the arena.
constexpr int32_t kComboArenaStage = 8;
// The camera speed set when the arena locks.
constexpr float kArenaCamera = 4.0f;
// The row of the small death sheet that holds the mole's halves.
constexpr int32_t kDeathRow = 2;

// Plays at Sound::kMaxVolume at a zero position, with no tie to where the mole stands.
void PlayUnplaced(const char* name) {
    Sound::PlayOnce(name, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

}  // namespace

MoleNinja::MoleNinja() {
    OBJ_REGISTER();
}

MoleNinja::MoleNinja(float x, float y) {
    OBJ_REGISTER();
    // The box is 16 x 16 and sits 16 below the map y. Render draws the 32-tall sprite 16 above
    // box.y, so its lower half covers the box.
    box = {x, y + 16.0f, 16.0f, 16.0f};
    solid = false;
    spawn = {x, y + 16.0f};
    // Where it snaps back to when pushed out of sight before its first jump.
    jumpFrom = spawn;
    health = 1;
    dmg = 3;
    masterBehaviorId = 0;
    sprite = blocks::LevelSprite(kSheet);
    effectSprite = blocks::LevelSprite(kEffectSheet);
    comboSign = blocks::LevelSprite(kWarningSheet);
}

// Restarts the row at frame 0 and sets both the current and the full frame time. A count of 0
// holds frame 0, and a negative count freezes the animation in Animate.
void MoleNinja::SetRow(int32_t newRow, int32_t frames, float time) {
    row = newRow;
    frame = 0;
    frameCount = frames;
    frameTime = time;
    frameTimeMax = time;
}

// The effect restarts visible at frame 0 but keeps what is left of its current frame time.
void MoleNinja::SetEffect(int32_t newRow, int32_t frames) {
    effectRow = newRow;
    effectFrame = 0;
    effectFrameCount = frames;
    effectVisible = true;
}

void MoleNinja::Update(float dt) {
    flashTimer -= dt;
    // Without a hero nothing runs, not even the animation; only the flash keeps counting down.
    if (!GameWide().currentPlayer)
        return;
    if (GameWide().comboState != 0) {
        ComboReaction(dt);
        return;
    }
    Animate(dt);
    // By default each state leaves the mole falling at fallSpeed, with the move applied.
    Move move{0.0f, fallSpeed, true};
    const Camera& camera = Camera::GetInstance();
    // Only in the fight phase does leaving the camera view reset it.
    if (masterBehaviorId == kPhaseFight && !RectsOverlap(box, camera.view)) {
        // Pushed out of sight: back to where its last jump began.
        behaviorId = kChoosing;
        // dir 1 when the hero is left of the mole or level with it; Render mirrors the sprite for
        // any nonzero dir.
        dir = GameWide().currentPlayer->box.x <= box.x ? 1 : 0;
        box.x = jumpFrom.x;
        box.y = jumpFrom.y;
    }
    RunState(dt, move);
    // The arc and throw states clear apply because they place the box themselves.
    if (!move.apply)
        return;
    if (PoolManager* pools = blocks::Pools())
        Collision::StopAtContact(move.x, move.y, dt, this, *pools, GameWide().collisionPoolId, true);
    box.x += move.x * dt;
    box.y += move.y * dt;
}

void MoleNinja::ComboReaction(float dt) {
    // Row 10 with a count of 0 holds its first frame while the combo pulls the mole.
    if (PulledByCombo(dt)) {
        canCombo = false;
        landingPending = false;
        SetRow(10, 0, 1.1f);
    }
    // At combo stage 8 the camera follows the arena again.
    if (GameWide().comboState == kComboArenaStage)
        Camera::GetInstance().followRectangle = arenaRect;
    if (ComboAtFinalStage()) {
        SetRow(0, 0, 1.1f);
        behaviorId = kComboed;
        timer = 6.0f;
        // The 6-second timer bounds the kComboed dance before IntoSpin.
        LockCameraOn(arenaRect, 0.0f);
    }
}

// The effect steps on the body's frameTimeMax, so both share a tempo. With SetRow(6, 3, 1.0f) the
// body shows frames 0, 1, 2, 0 one second apart.
void MoleNinja::Animate(float dt) {
    effectFrameTime -= dt;
    if (effectFrameTime <= 0.0f && effectVisible) {
        effectFrame += 1;
        if (effectFrame >= effectFrameCount)
            effectFrame = 0;
        effectFrameTime = frameTimeMax;
    }
    frameTime -= dt;
    if (frameTime <= 0.0f && frameCount >= 0) {
        frame += 1;
        frameTime = frameTimeMax;
        if (frame >= frameCount)
            frame = 0;
    }
}

void MoleNinja::RunState(float dt, Move& move) {
    const GameObject* hero = GameWide().currentPlayer;
    switch (behaviorId) {
    case kWaiting:
        Wait();
        break;
    case kDropping:
        Drop(dt);
        break;
    case kFilling:
        Fill(dt);
        break;
    case kChoosing:
        Choose(dt);
        break;
    case kJumpWindUp:
    case kThrowWindUp:
    case kDiveWindUp:
        // The three wind-ups share one countdown; when it runs out, JumpSetUp runs and the
        // matching jump starts.
        timer -= dt;
        if (timer <= 0.0f) {
            const int32_t next = behaviorId == kJumpWindUp ? kJumpAcross
                                 : behaviorId == kThrowWindUp ? kThrowJump
                                                              : kDiveJump;
            JumpSetUp();
            behaviorId = next;
        }
        break;
    case kJumpAcross: {
        move.apply = false;
        const float u = DistanceLeft();
        // Within kLandingReach of the target it lands. Before that, ArcStep gets 2 until at most
        // half the jump is left, then 3.
        if (u <= kLandingReach) {
            timer = kJumpLanding;
            LandAtTarget();
        } else {
            ArcStep(dt, u <= HalfJump() ? 3 : 2, u);
        }
        break;
    }
    case kLanded:
        timer -= dt;
        if (timer <= 0.0f) {
            behaviorId = kChoosing;
            dir = dir == 0 ? 1 : 0;
            SetRow(0, 0, 0.0f);
            timer = 1.0f - dt;
        }
        break;
    case kBoomerangWindUp:
        timer -= dt;
        // Waiting for frame 0 as well starts the throw at the start of the row's cycle.
        if (timer <= 0.0f && frame == 0) {
            behaviorId = kBoomerang;
            SetRow(6, 3, 1.0f);
        }
        break;
    case kBoomerang:
        timer -= dt;
        // shotFired keeps the boomerang to one throw while frame 1 lasts several updates.
        if (frame == 1 && !shotFired)
            ThrowBoomerang();
        // On frame 2 the count of -1 freezes the row, and the zero time keeps the frame from
        // waiting.
        if (frame == 2) {
            frameCount = -1;
            frameTime = 0.0f;
        }
        // A shuriken touching it sets the timer to 0 in NotifyCollision, which ends this state as
        // soon as the shot is out.
        if (shotFired && timer <= 0.0f)
            Idle();
        break;
    case kSpinWindUp:
        timer -= dt;
        // Two steps: once the wind-up row 8 is back at frame 0, it plays the sound, switches to
        // spin row 9 with effect row 1 and rearms one second; after that, it lifts one pixel and
        // dashes.
        if (timer <= 0.0f && row == 8 && frame == 0) {
            PlayUnplaced(kSpinSound);
            SetRow(9, 2, 1.0f);
            timer = 1.0f;
            SetEffect(1, 2);
        } else if (timer <= 0.0f && row == 9) {
            box.y -= 1.0f;
            behaviorId = kSpinDash;
            timer = 1.0f;
        }
        break;
    case kSpinDash:
        SpinDash(dt, move);
        break;
    case kThrowJump: {
        move.apply = false;
        const float u = DistanceLeft();
        // The throw starts within 2 pixels of half the jump, a window rather than an exact match,
        // since the distance moves in steps.
        if (std::fabs(u - HalfJump()) <= 2.0f) {
            behaviorId = kThrowing;
            timer = 1.2f;
            SetRow(7, 4, 1.0f);
        } else {
            ArcStep(dt, 2, u);
        }
        break;
    }
    case kThrowing:
        move.apply = false;
        timer -= dt;
        // Waits for frame 0 as well, so the throw starts at the start of the throwing row.
        if (timer <= 0.0f && frame == 0)
            ThrowAtHero();
        break;
    case kThrowFall: {
        move.apply = false;
        const float u = DistanceLeft();
        if (u <= kLandingReach) {
            timer = kThrowLanding;
            LandAtTarget();
        } else {
            ArcStep(dt, 3, u, kThrowLanding);
        }
        break;
    }
    case kDiveJump: {
        move.apply = false;
        // The dive starts once it is within 2 pixels of the hero's x.
        if (std::fabs(box.x - hero->box.x) <= 2.0f) {
            behaviorId = kDive;
            timer = 5.2f;
            SetRow(3, 0, 1.0f);
        } else {
            ArcStep(dt, 2, DistanceLeft());
        }
        break;
    }
    case kDive:
        Dive(dt, move);
        break;
    case kStuck:
        timer -= dt;
        // Stuck runs in two phases. On row 4 it becomes comboable, turns to the hero and plays row
        // 5 for 4.9 s. Then it recovers on frame 4 of row 5, whose 100-second frame time keeps
        // that frame through the 2-second timer.
        if (timer <= 0.0f && row == 4) {
            canCombo = true;
            PlayUnplaced(kStunSound);
            timer = 4.9f;
            dir = hero->box.x <= box.x ? 1 : 0;
            SetRow(5, 5, 1.0f);
        } else if (timer <= 0.0f && row == 5) {
            behaviorId = kRecover;
            SetRow(5, frameCount, 100.0f);
            frame = 4;
            timer = 2.0f;
        }
        break;
    case kRecover:
        Recover(dt);
        break;
    case kComboed:
        timer -= dt;
        if (timer <= 0.0f) {
            IntoSpin();
        } else if (row == 0 && !landingPending) {
            SetRow(4, 3, 3.2f);
        } else if (row == 4 && frame == 2) {
            landingPending = true;
            SetRow(0, 0, 1.2f);
        }
        break;
    default:
        break;
    }
}

void MoleNinja::Wait() {
    GenericPlayer* hero = GetCurrentPlayer();
    const GameObject* near = GameWide().currentPlayer;
    // The distance is measured between the two centres.
    if (Distance(CentreOf(*near), CentreOf(*this)) > kWakeDistance)
        return;
    if (hero) {
        hero->SetFreezee(true);
        hero->lookDir = 0;
    }
    behaviorId = kDropping;
    // The drop ends only when this 20-second timer has run out and entryOffset has reached 0.
    timer = 20.0f;
}

void MoleNinja::Drop(float dt) {
    if (entryOffset < 0.0f) {
        masterBehaviorId = kPhaseAwake;
        // entryOffset climbs to 0 and is clamped exactly there, so the equality checks below hold.
        // The max keeps dropSpeed at 7 or more from the first step.
        entryOffset = std::min(entryOffset + dropSpeed * dt, 0.0f);
        dropSpeed = std::max(dropSpeed + 0.5f * dt, 7.0f);
        landingPending = true;
    }
    // landingPending is set on every falling step and cleared here, so the thud and shake come
    // once per landing.
    if (entryOffset == 0.0f && landingPending) {
        // One thud for one landing.
        landingPending = false;
        PlayUnplaced(kThudSound);
        Shake(2.0f, 0.2f);
    }
    if (timer <= 0.0f && entryOffset == 0.0f) {
        Activate("moleninja");
        behaviorId = kFilling;
        Camera::GetInstance().speed = kArenaCamera;
        GameWideState& game = GameWide();
        game.mainBoss = this;
        // A 16 x 16 rectangle 64 left of and 32 above the mole, where the camera is locked.
        arenaRect = {box.x - 64.0f, box.y - 32.0f, 16.0f, 16.0f};
        LockCameraOn(arenaRect, 0.0f);
        if (GenericPlayer* hero = GetCurrentPlayer())
            hero->offsetOnDash = false;
        game.followBackOnCombo = false;
    }
    timer -= dt;
}

void MoleNinja::Fill(float dt) {
    if (timer <= 0.0f) {
        // Adding kFillStep keeps the time left over, so the fill's pace does not drift with the
        // frame length.
        timer += kFillStep;
        health += 1;
        PlayUnplaced(kHealthSound);
        if (health >= kFullHealth) {
            health = kFullHealth;
            behaviorId = kChoosing;
            masterBehaviorId = kPhaseFight;
            timer = 1.0f;
            // The hero has been frozen since Wait.
            FreezeHero(false);
        }
    }
    timer -= dt;
}

void MoleNinja::Choose(float dt) {
    if (timer <= 0.0f) {
        shotFired = false;
        effectVisible = false;
        effectOffsetX = 0;
        effectOffsetY = 0;
        // Picks 0 to 4 map to the spin, dive, throw, boomerang and jump. Any other pick changes
        // nothing and leaves the timer run out, so another pick comes next update.
        const int32_t pick = attackBag.Pick();
        switch (pick) {
        case 0:
            behaviorId = kSpinWindUp;
            timer = 1.3f;
            SetRow(8, 4, 1.2f);
            break;
        case 1:
        case 2:
        case 4:
            behaviorId = pick == 1 ? kDiveWindUp : pick == 2 ? kThrowWindUp : kJumpWindUp;
            timer = 3.0f;
            // Row 1 is set directly, keeping the previous frame count and frame time.
            row = 1;
            frame = 0;
            break;
        case 3:
            behaviorId = kBoomerangWindUp;
            timer = 3.0f;
            SetRow(5, 5, 1.2f);
            break;
        default:
            break;
        }
    }
    timer -= dt;
}


void MoleNinja::Render() {
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    // A nonzero dir mirrors both the body and the effect.
    const auto flipMode = dir != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const bool flashing = flashTimer > 0.0f;
    if (flashing)
        hitflash::Begin();
    sprite.SetFlip(flipMode);
    sprite.SetClip(tarn::TruncateToInt(static_cast<float>(frame) * kCellW),
                   tarn::TruncateToInt(static_cast<float>(row) * kCellH), 16, 32);
    sprite.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x)),
                  tarn::TruncateToInt(box.y - static_cast<float>(camera.y) + entryOffset - 16.0f), 0.0);
    if (flashing)
        hitflash::End();
    if (effectVisible) {
        effectSprite.SetFlip(flipMode);
        effectSprite.SetClip(tarn::TruncateToInt(static_cast<float>(effectFrame) * kEffectCell),
                             tarn::TruncateToInt(static_cast<float>(effectRow) * kEffectCell), 32, 32);
        // The 32-wide effect is drawn 8 left of the 16-wide box, centred on it, and 16 up, level
        // with the body sprite's top.
        effectSprite.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x) - 8.0f +
                                                static_cast<float>(effectOffsetX)),
                            tarn::TruncateToInt(box.y - static_cast<float>(camera.y) - 16.0f +
                                                static_cast<float>(effectOffsetY)),
                            0.0);
    }
    // The combo sign shows over the hero wherever he stands.
    const GenericPlayer* hero = GetCurrentPlayer();
    // The sign shows only while the mole is open to a combo.
    if (!canCombo || !GameWide().currentPlayer)
        return;
    const GameObject* body = GameWide().currentPlayer;
    // Mirrored while the hero faces left: any look direction but 0.
    comboSign.SetFlip(hero && hero->lookDir != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    comboSign.Render(tarn::TruncateToInt(body->box.x - static_cast<float>(camera.x)),
                     tarn::TruncateToInt(body->box.y - static_cast<float>(camera.y) - 16.0f), 0.0);
}

void MoleNinja::NotifyCollision(GameObject* other) {
    // A shuriken during the boomerang ends its wait early and hides the effect.
    if (behaviorId == kBoomerang && other && other->Is(TypeId<Shuriken>())) {
        timer = 0.0f;
        effectVisible = false;
    }
}

void MoleNinja::NotifyDamage(GameObject*, int32_t amount) {
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    // The spin dash refuses hits with the immune sound.
    if (behaviorId == kSpinDash) {
        PlayUnplaced(kImmuneSound);
        return;
    }
    if (!TakeBlow(amount))
        return;
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return;
    // The two halves from the death row, indices 1 and 0, fly apart up and to the right and up and
    // to the left at 3 each way.
    pools->Create<HalfDead>(HalfDead(box.x + 2.0f, box.y - 10.0f, {3.0f, -3.0f}, kDeathRow, 1, false, true, 0));
    pools->Create<HalfDead>(HalfDead(box.x - 4.0f, box.y - 10.0f, {-3.0f, -3.0f}, kDeathRow, 0, false, true, 0));
}
