/*
 * Thin wrappers that let the hero steer the engine's single Camera. Each call fetches the instance
 * anew, so they keep no state of their own and may be called in any order.
 */
#include "game/actors/HeroCamera.h"

#include "engine/camera/Camera.h"
#include "objects/GameObject.h"

namespace herocamera {

void Follow(GameObject* object) {
    Camera& camera = Camera::GetInstance();
    // Following passes the camera's own smoothing flag back in, so starting or stopping a follow
    // leaves smoothing as it was.
    if (object)
        camera.FollowObject(&object->box, camera.smoothing);
    else
        camera.FollowNothing(camera.smoothing);
}

void Hold() {
    Camera& camera = Camera::GetInstance();
    camera.FollowNothing(true);
    camera.speed = 0.0f;
}

void CentreOn(GenericPoint<float> point) {
    Camera& camera = Camera::GetInstance();
    // The flag is saved because FollowNothing(false) turns smoothing off so that UpdateByPos moves
    // the view at once. It is restored right after.
    const bool smooth = camera.smoothing;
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
