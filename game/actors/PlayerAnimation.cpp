// The hero's frames, its drawing and the idle play with the mouse.
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/input/InputManager.h"
#include "game/actors/Player.h"
#include "game/flow/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {
// In row 22 the frame stops at 4: reaching 5 sets it back to 4, so the last frame holds until
// something else changes the row.
constexpr int32_t kHeldRow = 22;
// After each sound-and-heart reward, this many further strokes are needed for the next one.
constexpr int32_t kPetStrokesAgain = 8;

// Sheets are drawn at whole pixels.
int32_t Pixel(float value) {
    return static_cast<int32_t>(value);
}
}  // namespace

void Player::AnimationStep(float dt) {
    GameWideState& game = GameWide();
    // Combo state 10 freezes the hero completely: not even the cooldown timers run down.
    if (game.comboState == 10)
        return;
    // The frame advances only once frameLeft falls to 0 or below, and then restarts at a full
    // frameTime with no carry-over. With frameTime 0.2 and dt 0.15, the first call leaves 0.05 and
    // the second reaches -0.10, so the frame advances and frameLeft resets to 0.2.
    frameLeft -= dt;
    slashCooldown -= dt;
    chainWindow -= dt;
    if (frameLeft > 0.0f)
        return;
    frameLeft = frameTime;
    animFrame += 1;
    if (animRow == kHeldRow && animFrame == 5)
        animFrame = 4;
    // The combo hook runs on every frame change before the row-end test, so on the last step it
    // sees animFrame equal to frameCount.
    ComboFrameReached();
    if (animFrame >= frameCount)
        RowEnded();
}

void Player::RowEnded() {
    if (attacking) {
        lookDir = wantDir;
        // Rows 8 and 9 end the chain even with slashes queued: the chain resets and a 1.4 cooldown
        // starts. Otherwise the attack ends only with no slash queued, leaving a 2.0 window to
        // chain again.
        if (queuedSlashes == 0 || animRow == 8 || animRow == 9) {
            attacking = false;
            chainWindow = 2.0f;
            if (animRow == 8 || animRow == 9) {
                chainWindow = 0.0f;
                slashChain = 0;
                slashCooldown = 1.4f;
            }
            if (onGround)
                SetRow(0, 0, frameTime);
            else
                SetRow(2, 2, 2.0f);
        } else {
            // A queued slash moves to the next row with the same frame count. Clearing slashBoxSet
            // lets the new swing place its hit box afresh.
            queuedSlashes -= 1;
            SetRow(animRow + 1, frameCount, frameTime);
            slashBoxSet = false;
        }
    } else if (animRow == 18 && forceWalking) {
        forceWalking = false;
        SetRow(0, 0, frameTime);
    }
    // Every finished row restarts at frame 0, and the combo's row hook runs last, after any row
    // switch.
    animFrame = 0;
    ComboRowEnded();
}

void Player::Render() {
    if (noRender)
        return;
    const Camera& camera = Camera::GetInstance();
    // The screen position is the level position minus the camera origin. The 16 x 32 cell is drawn
    // 4 px left and 15 px up of the box, and 8 px higher while dashing.
    const float left = box.x - static_cast<float>(camera.rect.x);
    const float top = box.y - static_cast<float>(camera.rect.y);
    const bool facingLeft = lookDir == 1;
    const SDL_RendererFlip flip = facingLeft ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (!hidden) {
        if (visible) {
            const int32_t frame = forcedSprite ? forcedFrame : animFrame;
            const int32_t row = forcedSprite ? forcedRow : animRow;
            sheet.SetClip(frame * 16, row * 32, 16, 32);
            sheet.SetFlip(flip);
            int32_t x = Pixel(left - 4.0f);
            int32_t y = Pixel(top - 15.0f - (onDash ? 8.0f : 0.0f));
            // While iced and shaking, rand() % 3 - 1 jitters each axis by -1, 0 or 1.
            if (iceTime > 0.0f && shakeTime > 0.0f) {
                x += std::rand() % 3 - 1;
                y += std::rand() % 3 - 1;
            }
            sheet.Render(x, y, 0.0);
        }
        if (onDash) {
            fx.SetClip(0, 160, 32, 32);
            fx.SetFlip(flip);
            fx.Render(Pixel(left - (facingLeft ? 19.0f : 4.0f)), Pixel(top - 23.0f), 0.0);
        }
    }
    if (attacking && animRow >= 6 && animRow <= 9) {
        // Slash rows 6 to 9 map to effect rows 0 to 3, one 32 x 32 cell per frame.
        fx.SetClip(animFrame * 32, (animRow - 6) * 32, 32, 32);
        fx.SetFlip(flip);
        fx.Render(Pixel(left - (facingLeft ? 19.0f : 4.0f)), Pixel(top - 15.0f), 0.0);
    }
    const GameWideState& game = GameWide();
    if (game.comboState == 5 && game.comboStatus.AttackTurn) {
        const GameObject* target = game.comboStatus.target;
        // The marker is drawn right of the box when the hero faces right. When facing left it is
        // drawn left by the target's width, or by 0 with no target.
        const float beside = facingLeft ? -(target ? target->box.w : 0.0f) : box.w;
        fx.SetClip(0, 128, 32, 32);
        fx.SetFlip(flip);
        fx.Render(Pixel(left + beside), Pixel(top - 15.0f), 0.0);
    }
}

void Player::IdlePlay() {
    if (animRow != 0)
        return;
    InputManager& input = InputManager::GetInstance();
    const GenericPoint<float> mouse = input.GetMouse();
    const bool facingRight = lookDir == 0;
    const float headLeft = facingRight ? 82.0f : 73.0f;
    const float headRight = facingRight ? 86.0f : 77.0f;
    // Holding button 1 over the small head strip counts one stroke for each frame the mouse x
    // changed. petLastX is updated on every call, so movement is measured from frame to frame.
    if (input.IsMouseDown(1) && mouse.x >= headLeft && mouse.x <= headRight && mouse.y >= 64.0f && mouse.y <= 66.0f) {
        if (mouse.x != petLastX) {
            petStrokes -= 1;
            if (petStrokes <= 0) {
                PlaySoundAtObject(this, kPetSound, 100.0f, 1.0f, {});
                SpawnAnimatedParticle(static_cast<int32_t>(box.x), static_cast<int32_t>(box.y - 16.0f), 0.0f, -0.5f, 5,
                                      1.0f, 0, kHeartFx);
                petStrokes = kPetStrokesAgain;
            }
        }
    }
    petLastX = mouse.x;
    // A poke is a fresh press on row 66 over the two-pixel nose, whose columns depend on facing.
    if (input.IsMousePressed(1) && static_cast<int32_t>(mouse.y) == 66) {
        const int32_t x = static_cast<int32_t>(mouse.x);
        const bool onNose = facingRight ? (x == 86 || x == 87) : (x == 73 || x == 74);
        if (onNose) {
            PlaySoundAtObject(this, kPokeSound, 100.0f, 1.0f, {});
            SpawnAnimatedParticle(static_cast<int32_t>(box.x), static_cast<int32_t>(box.y - 16.0f), 0.0f, 0.0f, 1, 4.0f,
                                  0, kWarningFx);
        }
    }
}
