/*
 * A decoy driven by its animation row. It waits out appearDelay unseen, plays the arriving row,
 * then the waiting row until its timer runs out or the hero touches it, then the going row, after
 * which it is dead. Kill and NotifyDamage only set vanishing, which Update turns into the going
 * row. Even rows serve the low poses and odd rows the high pose.
 */
#include "game/actors/projectiles/DurrDummy.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

namespace {
// The rows of the low spots; the high spot uses the row below each.
constexpr int32_t kArriving = 0;
constexpr int32_t kWaiting = 2;
constexpr int32_t kGoing = 4;
constexpr float kBob = 3.0f;

// The spot's pose: the two low spots face each other.
int32_t PoseOf(int32_t spotIndex) {
    // Spot 0 gives pose 1, spot 1 gives pose 0, and any other spot gives the high pose.
    switch (spotIndex) {
    case 0:
        return 1;
    case 1:
        return 0;
    default:
        return DurrDummy::kHighPose;
    }
}
}  // namespace

DurrDummy::DurrDummy() {
    OBJ_REGISTER();
}

DurrDummy::DurrDummy(int32_t x, int32_t y, int32_t spotIndex, GameObject* launcher)
    : launcher(launcher), pose(PoseOf(spotIndex)) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    box = {fx, fy, 15.0f, 28.0f};
    solid = false;
    dead = false;
    dieOffScreen = true;
    maxDistance = 190.0f;
    origin = {fx, fy};
    sprite = blocks::LevelSprite(kSheet);
    // Spot 1 appears at once, spot 0 after 2 dt units and the high spot after 4.
    appearDelay = 2.0f * static_cast<float>(pose);
    animation.SetGridSize(32.0f, 48.0f);
    animation.SetAnimation(pose == kHighPose ? kArriving + 1 : kArriving, 9, 0.8f);
}

void DurrDummy::Update(float dt) {
    if (launcher && launcher->IsDead()) {
        dead = true;
        return;
    }
    if (appearDelay > 0.0f) {
        appearDelay -= dt;
        // The sound plays only on the update where the delay crosses 0; that update still does
        // nothing else.
        if (appearDelay <= 0.0f)
            Sound::PlayOnce(kAppearSound, false, 127, 0, {0.0f, 0.0f, 0.0f});
        return;
    }
    animation.Update(dt);
    timer -= dt;
    const int32_t row = animation.sprY;
    if (row == kArriving || row == kArriving + 1) {
        if (animation.IsAnimationEnd()) {
            // The wait timer starts only here, so time spent arriving does not count.
            animation.SetAnimation(row + 2, 7, -1.0f);
            timer = kWaitTime;
        }
    } else if (row == kWaiting || row == kWaiting + 1) {
        GameObject* hero = blocks::CurrentPlayer();
        if (timer <= 0.0f || (hero && RectsOverlap(box, hero->box)))
            vanishing = true;
    } else if (animation.IsAnimationEnd()) {
        dead = true;
    }
    if (vanishing && animation.sprY != kGoing && animation.sprY != kGoing + 1)
        animation.SetAnimation(pose == kHighPose ? kGoing + 1 : kGoing, 8, 0.3f);
    // The last offset is taken back before the new one is added, so box.y swings within 3 of its
    // base without drifting. One swing lasts 4pi, about 12.6 dt units.
    const float before = bobOffset;
    bobPhase += 0.5f * dt;
    bobOffset = kBob * std::sin(bobPhase);
    box.y = (box.y - before) + bobOffset;
}

void DurrDummy::Render() {
    if (appearDelay > 0.0f)
        return;
    animation.ApplyFrame(sprite, pose == kHighPose ? 0 : pose);
    sprite.Render(blocks::ScreenX(box.x - 8.0f), blocks::ScreenY(box.y - 14.0f), 0.0);
}
