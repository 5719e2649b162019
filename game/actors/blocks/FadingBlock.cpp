/*
 * Drives a block through shown, warning, vanishing and gone states, and each update advances the
 * sprite before the state's own check. Shown and vanishing end when their one pass of animation
 * finishes. Warning and gone end when the timer reaches zero, which is tested after the switch.
 * While solid, each update also shoves overlapping creatures out, and rendering draws only a solid
 * block.
 */
#include "game/actors/blocks/FadingBlock.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

namespace {
// The sheet's rows: shown, warning, vanishing.
constexpr int kShownRow = 1;
constexpr int kWarningRow = 2;
constexpr int kVanishingRow = 3;
// How far a creature is searched out of the block, at most.
constexpr int kMaxPushSteps = 100000;
}  // namespace

FadingBlock::FadingBlock() {
    OBJ_REGISTER();
}

FadingBlock::FadingBlock(float x, float y, float startTimer) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 16.0f};
    solid = true;
    dead = false;
    state = kShown;
    timer = startTimer;
    sprite = blocks::LevelSprite(kSheet);
    sprite.SetGrid(16, 16);
    blocks::PlayRow(sprite, kShownRow, 3, kFrameTime);
}

void FadingBlock::Update(float dt) {
    // While a combo runs the block freezes entirely: no animation, no timer and no push.
    if (blocks::ComboRunning())
        return;
    sprite.Update(dt);
    switch (state) {
    case kShown:
        solid = true;
        if (sprite.IsAnimationOver()) {
            state = kWarning;
            blocks::PlayRow(sprite, kWarningRow, 4, kFrameTime);
        }
        break;
    case kWarning:
        timer -= dt;
        break;
    case kVanishing:
        if (sprite.IsAnimationOver()) {
            state = kGone;
            timer = kGoneTime;
        }
        break;
    case kGone:
        solid = false;
        timer -= dt;
        break;
    default:
        break;
    }
    // At zero, warning starts the vanishing pass and gone reappears solid with the timer reset to
    // kGoneTime, so every warning after the first lasts 10.
    if (timer <= 0.0f) {
        if (state == kWarning) {
            state = kVanishing;
            blocks::PlayRow(sprite, kVanishingRow, 2, kFrameTime);
        } else if (state == kGone) {
            blocks::PlayRow(sprite, kShownRow, 3, kFrameTime);
            timer = kGoneTime;
            solid = true;
            state = kShown;
        }
    }
    if (solid)
        PushOutCreatures();
}

void FadingBlock::PushOutCreatures() {
    const float cx = box.x + box.w * 0.5f;
    const float cy = box.y + box.h * 0.5f;
    for (GameObject* object : blocks::Overlapping(this, GameWide().creaturePoolId)) {
        const GenericRect<float> start = object->box;
        const float a = std::atan2(cy - (start.y + start.h * 0.5f), cx - (start.x + start.w * 0.5f));
        // The sine moves x and the cosine y.
        for (int n = 1; n <= kMaxPushSteps; ++n) {
            // The distance grows by 0.2 per try (n = 5 gives 1.0) until the shifted box stops
            // overlapping; if no try clears it within kMaxPushSteps, the creature stays where it
            // was.
            const float d = 0.2f * static_cast<float>(n);
            const GenericRect<float> moved{start.x + std::sin(a) * d, start.y + std::cos(a) * d, start.w, start.h};
            if (!RectsOverlap(moved, box)) {
                object->box.x = moved.x;
                object->box.y = moved.y;
                break;
            }
        }
    }
}

void FadingBlock::Render() {
    if (solid)
        sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y), 0.0);
}
