// The bear's life cycle: waiting, walling the arena in, the drop and the
// health fill, the combo reaction, hits, death and drawing. Its attacks
// are in BlastVeziAttacks.cpp.
#include "game/actors/bosses/BlastVezi.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"

namespace {

constexpr float kEntrySpeed = 8.0f;
// Sprite row handed to FallApart in NotifyDamage once TakeBlow returns true.
constexpr int32_t kDeathRow = 4;
// The wall goes up this high above the bear, in rows of 16.
constexpr int32_t kWallTop = 128;
// Eleven rows of 16 starting kWallTop above the bear: with box.y 200 they run from y 72 to y 232,
// ending 32 below the box top.
constexpr int32_t kWallRows = 11;
// Camera blocks stand in six columns from the wall inwards.
constexpr int32_t kCameraColumns = 6;

// Indexed by jetEffect - 1 and smokeEffect - 1 in Render, so effect values 1 to 4 pick these
// sheets in order and 0 draws nothing.
const char* const kEffectSheets[4] = {"kestrun:blastbear/fx blastbear1.png", "kestrun:blastbear/fx blastbear2.png",
                                      "kestrun:fumacinha_moto.png", "kestrun:blastbear/fx blastbear4.png"};

}  // namespace

BlastVezi::BlastVezi() {
    OBJ_REGISTER();
}

BlastVezi::BlastVezi(float x, float y) {
    OBJ_REGISTER();
    // The box is offset from the given point and home is taken from the offset box, so the dash
    // home in Stun aims at box coordinates.
    box = {x + 5.0f, y - 12.0f, 22.0f, 28.0f};
    solid = false;
    // Health starts at 1; the filling state raises it one step at a time to kFullHealth.
    health = 1;
    dmg = 3;
    flip = 1;
    masterBehaviorId = 0;
    home = {box.x, box.y};
    row = 9;
    frameCount = 2;
    // Setting both gives the first frame its full time before StepAnimation advances it.
    frameTime = frameTimeMax = 0.9f;
    repeat = true;
    jetEffect = 4;
    sprite = blocks::LevelSprite(kSheet);
    for (int i = 0; i < 4; ++i)
        effectSprites[i] = blocks::LevelSprite(kEffectSheets[i]);
    comboSign = blocks::LevelSprite(kWarningSheet);
    // Loaded once here so the first laser does not wait for the file.
    if (GenericState* state = Game::GetCurrentState())
        state->assetManager.MakeSound(kLaserSound);
}

void BlastVezi::Show(int32_t showRow, int32_t frames, float time) {
    row = showRow;
    frame = 0;
    frameCount = frames;
    frameTime = frameTimeMax = time;
}

// The 1.0 timer is the pause Choose counts down before picking the next attack; both effects are
// cleared so Render draws no jet or smoke.
void BlastVezi::BackToIdle() {
    Show(0, 0, 1.1f);
    behaviorId = kIdle;
    timer = 1.0f;
    jetEffect = 0;
    smokeEffect = 0;
}

void BlastVezi::JetOn() {
    effectRow = 0;
    effectFrame = 0;
    effectFrameCount = 4;
    jetEffect = 4;
}

void BlastVezi::Land() {
    // Only the special's second pass (55) goes on to the slide through 56; every other pass heads
    // to kFlightReturn. The landing spot goes in markX and markY, which the return and the slide
    // measure from.
    behaviorId = behaviorId == 55 ? 56 : kFlightReturn;
    markX = tarn::TruncateToInt(box.x);
    markY = tarn::TruncateToInt(box.y);
    repeat = true;
    Show(9, 2, 1.1f);
    JetOn();
}

void BlastVezi::Update(float dt) {
    // The hit flash counts down even with no hero; nothing else runs without one, and while a
    // combo is on only ComboReaction runs, so state, speeds and animation stay as they were.
    flashTimer -= dt;
    GameWideState& game = GameWide();
    if (!game.currentPlayer)
        return;
    if (game.comboState != 0) {
        ComboReaction(dt);
        return;
    }
    StepAnimation(dt);
    // Speeds are cleared before the state runs, so a state that sets no speed this frame leaves
    // the bear still; the move below uses whatever the state just set.
    speedX = 0.0f;
    speedY = 0.0f;
    RunState(dt);
    // NotifyDamage reads this copy to ignore blows before the fight phase.
    masterBehaviorId = behaviorId;
    box.x += speedX * dt;
    box.y += speedY * dt;
}

void BlastVezi::ComboReaction(float dt) {
    // When a combo pull starts on a stunned bear, the width and draw offset the stun changed are
    // put back and the box moves 8 left; canCombo is then dropped so this happens once.
    if (PulledByCombo(dt)) {
        if (canCombo) {
            box.x -= 8.0f;
            box.w = 22.0f;
            drawOffsetX = 0.0f;
        }
        canCombo = false;
        Show(11, 0, 1.1f);
    }
    // Its state stays: a stun runs out by its own timer.
    if (ComboAtFinalStage()) {
        Show(13, 2, 5.0f);
        timer = 5.0f;
    }
}

void BlastVezi::StepAnimation(float dt) {
    // Non-repeating rows hold their last frame: frameTime is left at zero, so every later step
    // re-enters here and clamps again. loops counts finished cycles of repeating rows, which the
    // special's spin reads. The effect frame wraps on its own count.
    if (frameTime <= 0.0f) {
        frame += 1;
        effectFrame += 1;
        if (effectFrame >= effectFrameCount)
            effectFrame = 0;
        frameTime = frameTimeMax;
        if (frame >= frameCount) {
            if (repeat) {
                loops += 1;
                frame = 0;
            } else {
                frame = frameCount - 1;
                frameTime = 0.0f;
            }
        }
    }
    frameTime -= dt;
}

void BlastVezi::Wait() {
    // The hero is read without a null check because Update returns early when there is none.
    GameObject* hero = GameWide().currentPlayer;
    const int32_t t = tarn::TruncateToInt(box.x - 53.0f);
    // Starts once the hero is at or right of 53 px left of the box and less than 32 below its top:
    // with box.x 400 the line is x 347.
    if (!(hero->box.x >= static_cast<float>(t) && box.y + 32.0f > hero->box.y))
        return;
    Show(9, 2, 0.9f);
    if (GenericPlayer* player = GetCurrentPlayer()) {
        // The hero is frozen with lookDir 0 until the fill ends and FreezeHero(false) runs.
        player->SetFreezee(true);
        player->lookDir = 0;
    }
    behaviorId = kDropping;
    timer = 20.0f;
    Activate("blast vezi");
    BuildArena();
    jetEffect = 0;
}

void BlastVezi::BuildArena() {
    // Recomputes the same trigger line as Wait. With t 347 the wall column stands at x 171 and the
    // camera columns at 251 down to 171 in steps of 16, so the outermost camera column shares the
    // wall's x.
    const int32_t t = tarn::TruncateToInt(box.x - 53.0f);
    PoolManager* pools = blocks::Pools();
    for (int32_t i = 0; i < kWallRows; ++i) {
        const float y = box.y - static_cast<float>(kWallTop) + static_cast<float>(16 * i);
        // Without a pool the wall is skipped but the camera blocks still go in.
        if (pools)
            pools->Create<CollisionBlock>(CollisionBlock(static_cast<float>(t - kArenaWidth), y));
        for (int32_t c = 0; c < kCameraColumns; ++c)
            GetLevelContext().AddCameraBlock({static_cast<float>(t - 96 - 16 * c), y});
    }
}

bool BlastVezi::Immune() const {
    switch (behaviorId) {
    case 48:
    case 49:
    case 50:
    case 52:
    case 53:
    case 54:
    case 55:
    case kSlide:
        return true;
    default:
        return false;
    }
}

void BlastVezi::NotifyDamage(GameObject*, int32_t amount) {
    // Dash blows and any blow before the fight phase are ignored outright.
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    // While stunned every counted blow adds to stunHits, immune or not; the third zeroes the timer
    // so Stun ends the stun on its next step.
    if (canCombo) {
        stunHits += 1;
        if (stunHits >= 3)
            timer = 0.0f;
    }
    if (Immune()) {
        RefuseBlow();
        return;
    }
    // A blow TakeBlow returns true for breaks the bear apart a little up and left of its box.
    if (TakeBlow(amount))
        FallApart(box.x - 2.0f, box.y - 4.0f, kDeathRow, kThreePieces);
}

void BlastVezi::Render() {
    const GenericRect<float> camera = blocks::CameraRect();
    const SDL_RendererFlip mirror = flip != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // entryOffset starts at -128, shifting the body 64 right and 128 up; both shifts shrink to
    // zero as the drop raises it to 0, so the bear slides down and left into place.
    const float x = box.x - camera.x - entryOffset * 0.5f - 6.0f + drawOffsetX;
    const float y = box.y - camera.y + entryOffset - 4.0f;
    const bool flashing = flashTimer > 0.0f;
    // The flash wraps only the body, not the effects or the combo sign.
    if (flashing)
        hitflash::Begin();
    sprite.SetFlip(mirror);
    sprite.SetClip(frame * 32, row * 32, 32, 32);
    sprite.Render(tarn::TruncateToInt(x), tarn::TruncateToInt(y), 0.0);
    if (flashing)
        hitflash::End();
    // Effects show only outside combos, outside the stun, and while the speed the state set in the
    // last Update is at least 5 either way.
    if (GameWide().comboState == 0 && !canCombo && std::fabs(speedX) >= 5.0f) {
        if (jetEffect >= 1 && jetEffect <= 4) {
            Sprite& jet = effectSprites[jetEffect - 1];
            jet.SetFlip(mirror);
            jet.SetClip(effectFrame * 32, effectRow * 32, 32, 32);
            jet.Render(tarn::TruncateToInt(x + (flip == 0 ? 8.0f : -8.0f)), tarn::TruncateToInt(y - 4.0f), 0.0);
        }
        if (smokeEffect >= 1 && smokeEffect <= 4) {
            Sprite& smoke = effectSprites[smokeEffect - 1];
            smoke.SetFlip(mirror);
            // Smoke uses the body's frame and 16 px cells of the effect row.
            smoke.SetClip(frame * 16, effectRow * 16, 16, 16);
            smoke.Render(tarn::TruncateToInt(x + (flip == 0 ? -15.0f : 21.0f)), tarn::TruncateToInt(y + 16.0f), 0.0);
        }
    }
    DrawComboSign(comboSign);
}
