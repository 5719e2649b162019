// The level camera: a rectangle of the level's own that follows its target
// and keeps out of the camera blocks, handed to the engine camera once per
// step; and the checkpoint a restart goes back to.
#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/SafeInt.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"

namespace {

constexpr float kBlockSize = 16.0f;
// How far a blocked horizontal move may still lean the view, per step.
constexpr float kNudgeLeft = -8.0f;
constexpr float kNudgeRight = 9.0f;
// The push out of a block the rectangle stands in, per round.
constexpr float kBlockPush = 2.0f;

GenericPoint<float> CentreOf(const GameObject& object) {
    return {object.box.x + object.box.w / 2.0f, object.box.y + object.box.h / 2.0f};
}

// Whether the rectangle reaches into the block's cell. Edges that only
// touch do not count: a view may run along a block.
bool EntersBlock(const GenericRect<float>& r, const GenericPoint<float>& block) {
    return r.x < block.x + kBlockSize && block.x < r.x + r.w && r.y < block.y + kBlockSize && block.y < r.y + r.h;
}

}  // namespace

void GameLevel::StepCamera(float dt) {
    Camera& camera = Camera::GetInstance();
    fancyEffectCounter += dt * 0.5f;

    GenericPoint<float> goal{cameraRect.x, cameraRect.y};
    if (cameraTarget) {
        cameraRect.w = cameraTarget->box.w;
        if (secondCameraTarget) {
            const GenericPoint<float> a = CentreOf(*cameraTarget);
            const GenericPoint<float> b = CentreOf(*secondCameraTarget);
            goal = {(a.x + b.x) / 2.0f - cameraRect.w / 2.0f, (a.y + b.y) / 2.0f - cameraRect.h / 2.0f};
        } else {
            const GenericPoint<float> centre = CentreOf(*cameraTarget);
            goal = {centre.x - cameraRect.w / 2.0f + static_cast<float>(camera.followOffset.x),
                    centre.y - cameraRect.h / 2.0f + static_cast<float>(camera.followOffset.y)};
        }
    }

    // Each axis moves unless that move alone would enter a block.
    bool moveX = true;
    bool moveY = true;
    bool nudged = false;
    float nudge = 0.0f;
    for (const GenericPoint<float>& block : liveCameraBlocks) {
        if (EntersBlock({goal.x, cameraRect.y, cameraRect.w, cameraRect.h}, block)) {
            moveX = false;
            if (!nudged) {
                nudged = true;
                nudge = std::clamp(goal.x - cameraRect.x, kNudgeLeft, kNudgeRight);
            }
        }
        if (EntersBlock({cameraRect.x, goal.y, cameraRect.w, cameraRect.h}, block))
            moveY = false;
    }
    if (moveX)
        cameraRect.x = goal.x;
    if (moveY)
        cameraRect.y = goal.y;

    // A rectangle that stands in a block leaves it: at once to the kick
    // when one is given, else diagonally in small steps.
    for (const GenericPoint<float>& block : liveCameraBlocks) {
        while (EntersBlock(cameraRect, block)) {
            if (cameraKick.x != 0 && cameraKick.y != 0) {
                cameraRect.x = static_cast<float>(cameraKick.x);
                cameraRect.y = static_cast<float>(cameraKick.y);
                cameraKick = {0, 0};
            } else {
                cameraRect.x += kBlockPush;
                cameraRect.y += kBlockPush;
            }
        }
    }

    const GenericRect<float> settled = cameraRect;
    cameraRect.x += nudge - static_cast<float>(camera.followOffset.x);
    cameraRect.y -= static_cast<float>(camera.followOffset.y);
    camera.Update(dt);
    cameraRect = settled;

    if (camera.smoothing && cameraWait) {
        const float dx = (camera.view.x + camera.view.w / 2.0f) - (cameraRect.x + cameraRect.w / 2.0f);
        const float dy = (camera.view.y + camera.view.h / 2.0f) - (cameraRect.y + cameraRect.h / 2.0f);
        if (std::sqrt(dx * dx + dy * dy) <= camera.speed * dt * 0.125f) {
            if (GenericPlayer* hero = GetCurrentPlayer())
                hero->SetFreezee(false);
            camera.smoothing = false;
            cameraWait = false;
        }
    }
}

void GameLevel::SetCameraTarget(GameObject* object, bool follow, bool wait, GenericPoint<float> kick) {
    Camera& camera = Camera::GetInstance();
    camera.FollowNothing(follow);
    cameraTarget = object;
    secondCameraTarget = nullptr;
    cameraKick = {tarn::TruncateToInt(kick.x), tarn::TruncateToInt(kick.y)};
    cameraWait = wait;
    if (!object)
        return;
    const GenericPoint<float> centre = CentreOf(*object);
    cameraRect.x = centre.x - cameraRect.w / 2.0f;
    cameraRect.y = centre.y - cameraRect.h / 2.0f;
    camera.FollowRect(&cameraRect, follow);
}

void GameLevel::SnapCameraToPlayer() {
    Camera& camera = Camera::GetInstance();
    cameraRect = {0.0f, 0.0f, 16.0f, 16.0f};
    camera.FollowRect(&cameraRect, false);
    camera.speed = 32.0f;
    StepCamera(1.0f);
    SetCameraTarget(GameWide().currentPlayer, true, true, {0.0f, 0.0f});
    StepCamera(0.001f);
}

void GameLevel::StoreCheckpoint() {
    Checkpoint& checkpoint = GameWide().checkpoint;
    checkpoint.levelFile = fileName;
    if (GameObject* hero = GameWide().currentPlayer) {
        const GenericPlayer* form = GetCurrentPlayer();
        const float lift = form && form->onDash ? 8.0f : 5.0f;
        checkpoint.x = tarn::TruncateToInt(hero->box.x);
        checkpoint.y = tarn::TruncateToInt(hero->box.y - lift);
    }
    checkpoint.StoreLimits(Camera::GetInstance());
}
