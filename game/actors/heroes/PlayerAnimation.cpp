// The hero's frames, its drawing and the idle play with the mouse.
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/input/InputManager.h"
#include "engine/math/SafeInt.h"
#include "game/actors/heroes/Player.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {
// Row 22 never reaches its sixth frame. AnimationStep turns a frame number of 5 back into 4 on
// every step, so the row holds its fifth frame until SetRow picks another row.
constexpr int32_t kHeldRow = 22;
// The number of strokes that IdlePlay counts between one heart and the next.
constexpr int32_t kPetStrokesAgain = 8;

// Sheets are drawn at whole pixels.
int32_t Pixel(float value) {
    return tarn::TruncateToInt(value);
}
}  // namespace

// Runs once per Update, before ComboDriver. It counts frameLeft, slashCooldown and chainWindow
// down by dt. While HealStep holds combo state 10, all three stand still, so the heal freezes the
// swing timers as well as the frame.
void Player::AnimationStep(float dt) {
    GameWideState& game = GameWide();
    if (game.comboState == 10)
        return;
    frameLeft -= dt;
    slashCooldown -= dt;
    chainWindow -= dt;
    // frameLeft is reloaded with frameTime and the overshoot is dropped. A long dt therefore still
    // moves the animation on by only one frame per call.
    if (frameLeft > 0.0f)
        return;
    frameLeft = frameTime;
    animFrame += 1;
    if (animRow == kHeldRow && animFrame == 5)
        animFrame = 4;
    // The combo phases see the new frame number before the row-end test, so a phase tied to frame
    // 1 fires on the step that reaches it.
    ComboFrameReached();
    if (animFrame >= frameCount)
        RowEnded();
}

// Ends a row. A swing either finishes, when no slash is queued or the chain's last ground or air
// row has played, or it goes on to the next row and uses up one queued slash. A finished chain
// closes the window and starts chainCooldown. A single finished swing opens chainWindow so
// SwordInput can carry on the chain.
void Player::RowEnded() {
    if (attacking) {
        const HeroRules& rules = Rules();
        // Facing was locked during the swing (Update copies wantDir only when not attacking), so
        // the turn the player asked for takes effect here.
        lookDir = wantDir;
        const bool chainOver = animRow == rules.chainEndRow || animRow == rules.airChainEndRow;
        if (queuedSlashes == 0 || chainOver) {
            attacking = false;
            chainWindow = rules.chainWindow;
            if (chainOver) {
                chainWindow = 0.0f;
                slashChain = 0;
                slashCooldown = rules.chainCooldown;
            }
            if (onGround)
                SetRow(0, 0, frameTime);
            else
                SetRow(2, 2, rules.airRecoveryFrameTime);
        } else {
            queuedSlashes -= 1;
            // The next swing row keeps the current frame count and frame time. Clearing
            // slashBoxSet makes SwordAndContacts place a fresh slash box on that row's frame 1.
            SetRow(animRow + 1, frameCount, frameTime);
            slashBoxSet = false;
        }
    } else if (animRow == 18 && forceWalking) {
        forceWalking = false;
        SetRow(0, 0, frameTime);
    }
    // Every row loops from frame 0 unless ComboRowEnded, called next, picks another start frame.
    animFrame = 0;
    ComboRowEnded();
}

void Player::Render() {
    // The hero steps in when play begins, not behind the "ready" box.
    if (noRender || GetLevelContext().ReadyCountdownRunning())
        return;
    const Camera& camera = Camera::GetInstance();
    // The box is turned into screen coordinates by the camera's corner.
    const float left = box.x - static_cast<float>(camera.rect.x);
    const float top = box.y - static_cast<float>(camera.rect.y);
    // Any facing but 0 is to the left, as the sword, the knock-back and the
    // dash take it.
    const bool facingLeft = lookDir != 0;
    const SDL_RendererFlip flip = facingLeft ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (!hidden) {
        if (visible) {
            // A forced sprite replaces the animation's frame and row only for drawing; animFrame
            // and animRow keep running underneath.
            const int32_t frame = forcedSprite ? forcedFrame : animFrame;
            const int32_t row = forcedSprite ? forcedRow : animRow;
            // A script may force any frame and row: their cell wraps as a
            // word does.
            sheet.SetClip(tarn::WrappingMultiply(frame, 16), tarn::WrappingMultiply(row, 32), 16, 32);
            sheet.SetFlip(flip);
            // The 16×32 cell sits 4 pixels left of and 15 pixels above the box. During a dash it
            // is drawn 8 pixels higher still.
            int32_t x = Pixel(left - 4.0f);
            int32_t y = Pixel(top - 15.0f - (onDash ? 8.0f : 0.0f));
            // Only while the ice holds the hero and mashing has built up shakeTime does the sprite
            // jitter, by -1, 0 or 1 pixel on each axis.
            if (iceTime > 0.0f && shakeTime > 0.0f) {
                x = tarn::WrappingAdd(x, std::rand() % 3 - 1);
                y = tarn::WrappingAdd(y, std::rand() % 3 - 1);
            }
            sheet.Render(x, y, 0.0);
        }
        if (onDash) {
            fx.SetClip(0, 160, 32, 32);
            fx.SetFlip(flip);
            fx.Render(Pixel(left - (facingLeft ? 19.0f : 4.0f)), Pixel(top - 23.0f), 0.0);
        }
    }
    // Rows 6 to 9 are swing rows. The slash effect's cell column follows the frame and its cell
    // row is the swing row minus 6, so row 8 frame 2 reads the cell at 64,64. It is drawn even
    // while the hero is hidden.
    if (attacking && animRow >= 6 && animRow <= 9) {
        fx.SetClip(animFrame * 32, (animRow - 6) * 32, 32, 32);
        fx.SetFlip(flip);
        fx.Render(Pixel(left - (facingLeft ? 19.0f : 4.0f)), Pixel(top - 15.0f), 0.0);
    }
    const GameWideState& game = GameWide();
    // AttackTurn is set when a combo key is accepted and cleared on the strike's frame 1, so this
    // marker shows only between the key and the blow. Facing left, it is moved by the target's
    // width, or by 0 when there is no target.
    if (game.comboState == 5 && game.comboStatus.AttackTurn) {
        const GameObject* target = game.comboStatus.target;
        const float beside = facingLeft ? -(target ? target->box.w : 0.0f) : box.w;
        fx.SetClip(0, 128, 32, 32);
        fx.SetFlip(flip);
        fx.Render(Pixel(left + beside), Pixel(top - 15.0f), 0.0);
    }
}

// Runs only on the idle row. Holding button 1 inside the head rectangle for the current facing
// counts one stroke for each frame in which the mouse x has changed. After 8 such strokes a sound
// and a heart play and the count starts again.
void Player::IdlePlay() {
    if (animRow != 0)
        return;
    const HeroRules& rules = Rules();
    InputManager& input = InputManager::GetInstance();
    const GenericPoint<float> mouse = input.GetMouse();
    const int side = lookDir == 0 ? 0 : 1;
    const float headLeft = rules.headX[side][0];
    const float headRight = rules.headX[side][1];
    if (input.IsMouseDown(1) && mouse.x >= headLeft && mouse.x <= headRight && mouse.y >= rules.headY[0] &&
        mouse.y <= rules.headY[1]) {
        if (mouse.x != petLastX) {
            petStrokes -= 1;
            if (petStrokes <= 0) {
                PlaySoundAtObject(this, kPetSound, 100.0f, 1.0f, {});
                SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y - 16.0f), 0.0f, -0.5f, 5,
                                      1.0f, 0, kHeartFx);
                petStrokes = kPetStrokesAgain;
            }
        }
    }
    // petLastX is written on every idle call, even outside the head, so the first frame back
    // inside counts as a stroke if the mouse has moved since.
    petLastX = mouse.x;
    const int32_t mouseY = tarn::TruncateToInt(mouse.y);
    // A poke needs a fresh press within the nose's y range, with the truncated x exactly on one of
    // two columns for the current facing.
    if (input.IsMousePressed(1) && mouseY >= rules.noseY[0] && mouseY <= rules.noseY[1]) {
        const int32_t x = tarn::TruncateToInt(mouse.x);
        if (x == rules.noseX[side][0] || x == rules.noseX[side][1]) {
            PlaySoundAtObject(this, kPokeSound, 100.0f, 1.0f, {});
            SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y - 16.0f), 0.0f, 0.0f, 1, 4.0f,
                                  0, kWarningFx);
        }
    }
}
