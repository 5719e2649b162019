/*
 * Routes the hero's camera commands to the running level's camera target, to the engine camera
 * singleton, or to both, reading and writing that singleton's smoothing and speed.
 */
#include "game/actors/heroes/HeroCamera.h"

#include "engine/camera/Camera.h"
#include "game/world/LevelContext.h"
#include "objects/GameObject.h"

namespace herocamera {

void Follow(GameObject* object) {
    Camera& camera = Camera::GetInstance();
    if (LevelContext& level = GetLevelContext(); level.Running()) {
        level.SetCameraTarget(object, camera.smoothing, false, {0.0f, 0.0f});
        return;
    }
    // Outside a level the engine camera follows the box itself.
    if (object)
        camera.FollowObject(&object->box, camera.smoothing);
    else
        camera.FollowNothing(camera.smoothing);
}

void Hold() {
    Camera& camera = Camera::GetInstance();
    GetLevelContext().SetCameraTarget(nullptr, true, false, {0.0f, 0.0f});
    camera.FollowNothing(true);
    camera.speed = 0.0f;
}

void CentreOn(GenericPoint<float> point) {
    Camera& camera = Camera::GetInstance();
    // Smoothing is saved here and written back after the jump, so the calls with false below leave
    // later following as smooth as it was.
    const bool smooth = camera.smoothing;
    GetLevelContext().SetCameraTarget(nullptr, false, false, {0.0f, 0.0f});
    camera.FollowNothing(false);
    camera.UpdateByPos({point.x, point.y, 0.0f, 0.0f}, 0.0f);
    camera.smoothing = smooth;
}

float GetSpeed() {
    return Camera::GetInstance().speed;
}

void SetSpeed(float speed) {
    Camera::GetInstance().speed = speed;
}

}  // namespace herocamera
