#include "game/actors/projectiles/DurrWave.h"

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

DurrWave::DurrWave() {
    OBJ_REGISTER();
}

DurrWave::DurrWave(int32_t x, int32_t y, int32_t direction, GameObject* launcher)
    : launcher(launcher), direction(direction) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // Its bottom edge lies 4 pixels below the feet, in the floor.
    box = {fx - 5.0f, fy - 44.0f, 10.0f, 48.0f};
    solid = false;
    dead = false;
    dieOffScreen = true;
    maxDistance = 190.0f;
    origin = {fx, fy};
    sprite = blocks::LevelSprite(kSheet);
    animation.SetGridSize(16.0f, 48.0f);
    animation.SetAnimation(kRising, 4, 1.0f);
}

void DurrWave::Update(float dt) {
    if (launcher && launcher->IsDead()) {
        dead = true;
        return;
    }
    animation.Update(dt);
    if (animation.sprY == kRising) {
        if (animation.IsAnimationEnd())
            animation.SetAnimation(kRunning, animation.maxFrames, -1.0f);
        return;
    }
    box.x += direction == 0 ? kSpeed * dt : -kSpeed * dt;
    if (GameObject* hero = blocks::CurrentPlayer(); hero && RectsOverlap(box, hero->box))
        hero->NotifyDamage(launcher, kDamage);
    // The floor just ahead: a strip as tall as the wave from 4 below its
    // top, so a wall on the floor keeps it running too.
    const float centre = box.x + box.w / 2.0f;
    const GenericRect<float> ahead{direction == 0 ? centre + 8.0f : centre - 8.0f, box.y + 4.0f, 1.0f, 48.0f};
    PoolManager* pools = blocks::Pools();
    if (!pools || !Collision::TouchesSolidBlock(this, *pools, ahead))
        dead = true;
}

void DurrWave::Render() {
    animation.ApplyFrame(sprite, 0);
    sprite.Render(blocks::ScreenX(box.x - 2.0f), blocks::ScreenY(box.y), 0.0);
}
