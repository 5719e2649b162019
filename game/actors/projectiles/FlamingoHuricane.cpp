/*
 * A stationary fire whirl driven by its animation row. Row 0 plays once as it rises. Row 1 repeats
 * while it burns and hurts an overlapping hero on every update. After kBurnLoops passes, row 2
 * plays once and the whirl marks itself dead. Losing its launcher ends it at once.
 */
#include "game/actors/projectiles/FlamingoHuricane.h"

#include "engine/audio/Sound.h"
#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

namespace {
constexpr float kCell = 32.0f;
}  // namespace

FlamingoHuricane::FlamingoHuricane() {
    OBJ_REGISTER();
}

FlamingoHuricane::FlamingoHuricane(float x, float y, GameObject* launcher, bool withSound)
    : launcher(launcher), withSound(withSound) {
    OBJ_REGISTER();
    box = {x - 4.0f, y, 25.0f, 32.0f};
    origin = {box.x, box.y};
    // It never moves, so the distance IsDead measures stays at half the box diagonal from origin,
    // about 20 (12.5 and 16 across and down), far below this limit.
    maxDistance = 1800.0f;
    dead = false;
    solid = false;
    dieOffScreen = false;
    sprite = blocks::LevelSprite(kSheet);
    animation.SetGridSize(kCell, kCell);
    animation.SetAnimation(0, 3, 0.8f);
}

void FlamingoHuricane::Update(float dt) {
    if (!launcher || launcher->IsDead()) {
        dead = true;
        return;
    }
    animation.Update(dt);
    const bool ended = animation.IsAnimationEnd();
    switch (animation.sprY) {
    case 0:
        if (!ended)
            break;
        animation.SetAnimation(1, 4, -1.0f);
        if (withSound)
            Sound::PlayOnce(kBurnSound, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
        break;
    case 1:
        // The launcher is named as the source, and with no cooldown here the hero is struck on
        // every update it overlaps the box.
        if (GameObject* hero = GameWide().currentPlayer; hero && RectsOverlap(box, hero->box))
            hero->NotifyDamage(launcher, kDamage);
        if (ended && animation.loops >= kBurnLoops)
            animation.SetAnimation(2, 3, -1.0f);
        break;
    default:
        if (ended)
            dead = true;
        break;
    }
}

void FlamingoHuricane::Render() {
    animation.Render(static_cast<float>(blocks::ScreenX(box.x - 4.0f)), static_cast<float>(blocks::ScreenY(box.y)),
                     sprite, velocity.x < 0.0f ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, 0.0f);
}
