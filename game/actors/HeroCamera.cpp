#include "game/actors/HeroCamera.h"

#include "engine/camera/Camera.h"
#include "objects/GameObject.h"

namespace herocamera {

void Follow(GameObject* object) {
    Camera& camera = Camera::GetInstance();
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

float GetSpeed() {
    return Camera::GetInstance().speed;
}

void SetSpeed(float speed) {
    Camera::GetInstance().speed = speed;
}

}  // namespace herocamera
