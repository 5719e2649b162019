// How a monster draws: its body (flashing after a hit), the effect sprite
// over it, the combo sign over a hero close enough, and its box outline for
// debugging.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/Primitives.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/monsters/Monster.h"
#include "game/world/GameWideState.h"

namespace {

SDL_RendererFlip FlipOf(bool mirrored) {
    return mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
}

GenericPoint<float> Centre(const GenericRect<float>& r) {
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

}  // namespace

// A false PreRender skips the effect and the combo sign as well as the body. The draw order is
// body, effect, sign, then outline.
void Monster::Render() {
    if (!PreRender())
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const float cameraX = static_cast<float>(camera.x);
    sprite.SetFlip(FlipOf(dir != 0 && flipOnDir));
    // Picks column sprX and row sprY. For example, frame 2 of row 3 at 16 x 32 clips from (32,
    // 96).
    sprite.SetClip(sprX * sprSizeX, sprY * sprSizeY, sprSizeX, sprSizeY);
    // x is truncated after the camera offset, while y is truncated first and then has the integer
    // offsets subtracted.
    DrawBody(tarn::TruncateToInt(box.x - cameraX - static_cast<float>(RenderOffsetX)),
             tarn::TruncateToInt(box.y) - RenderOffsetY - camera.y);
    DrawEffect();
    DrawComboSign();
    if (showCB) {
        const GenericRect<float> outline{std::trunc(box.x - cameraX), std::trunc(box.y - static_cast<float>(camera.y)),
                                         std::trunc(box.w), std::trunc(box.h)};
        DrawSquareColor(outline, 0, 0, 255, 100, true, 0.0f);
    }
}

void Monster::DrawBody(int32_t x, int32_t y) {
    // The body flashes while blinkDuration is 0 or more, and Monster::Update counts it down.
    if (BlinkOnDamage && blinkDuration >= 0.0f) {
        hitflash::Begin();
        sprite.Render(x, y, 0.0);
        hitflash::End();
    } else {
        sprite.Render(x, y, 0.0);
    }
}

void Monster::DrawEffect() {
    // The effect shows while attacking with chanceDirOnAttack, or at all times with canRenderFx,
    // and never without a texture.
    if (!((Attacking && chanceDirOnAttack) || canRenderFx) || !fx.GetTexture())
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    fx.SetFlip(FlipOf(dir != 0 && flipOnDir));
    // Without fxAsSheet the effect keeps whatever clip it already has.
    if (fxAsSheet)
        fx.SetClip(sprX * fxsprSizeX, fxsprY * fxsprSizeY, fxsprSizeX, fxsprSizeY);
    // Any facing but 0 is the left one.
    const float offsetX = fxOffsetX[dir != 0 ? 1 : 0];
    // The effect is shifted left by the per-facing offset, 2 more pixels and RenderOffsetX.
    fx.Render(tarn::TruncateToInt(box.x - static_cast<float>(camera.x) - offsetX - 2.0f -
                                  static_cast<float>(RenderOffsetX)),
              tarn::TruncateToInt(box.y - static_cast<float>(camera.y) - static_cast<float>(RenderOffsetY) - fxOffsetY),
              0.0);
}

void Monster::DrawComboSign() {
    GameObject* hero = GameWide().currentPlayer;
    if (!hero || !canCombo)
        return;
    const GenericPoint<float> mine = Centre(box);
    const GenericPoint<float> theirs = Centre(hero->box);
    // Drawn only within 54 centre to centre; for example, offsets of 30 and 40 give 50, which is
    // shown.
    if (std::hypot(mine.x - theirs.x, mine.y - theirs.y) > kComboSignReach)
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const GenericPlayer* player = GetCurrentPlayer();
    // The sign is nudged 4 pixels right unless the player's lookDir is 1.
    const float lean = player && player->lookDir == 1 ? 0.0f : 4.0f;
    const float half = static_cast<float>(warningSprite.GetWidth() / 2);
    // Centred over the hero and drawn 19 above the top of the hero's box.
    warningSprite.Render(tarn::TruncateToInt(theirs.x - half - static_cast<float>(camera.x) + lean),
                         tarn::TruncateToInt(hero->box.y - static_cast<float>(camera.y) - 19.0f), 0.0);
}
