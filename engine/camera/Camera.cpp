#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/core/Game.h"

Camera& Camera::GetInstance() {
    static Camera camera;
    return camera;
}

void Camera::Initiate(int rm, int um, GenericRect<float> v) {
    renderMargin = rm;
    updateMargin = um;
    followObject = nullptr;
    followObjectState = nullptr;
    rect = GenericRect<int>(static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.w),
                            static_cast<int>(v.h));
    renderZone = GenericRect<int>(static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(2 * rm + v.w),
                                  static_cast<int>(2 * rm + v.h));
    updateZone = GenericRect<int>(static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(2 * um + v.w),
                                  static_cast<int>(2 * um + v.h));
    view = v;
}

void Camera::Resize(GenericPoint<float> size) {
    view.w = std::trunc(size.x);
    view.h = std::trunc(size.y);
    renderZone.w = static_cast<int>(view.w) + 2 * renderMargin;
    renderZone.h = static_cast<int>(view.h) + 2 * renderMargin;
    updateZone.w += 2 * renderMargin;
    updateZone.h += 2 * renderMargin;
    rect = GenericRect<int>(static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                            static_cast<int>(view.h));
}

void Camera::PlaceZones() {
    renderZone.x = static_cast<int>(view.x - static_cast<float>(renderMargin) * 0.5f);
    renderZone.y = static_cast<int>(view.y - static_cast<float>(renderMargin) * 0.5f);
    updateZone.x = static_cast<int>(view.x - static_cast<float>(updateMargin) * 0.5f);
    updateZone.y = static_cast<int>(view.y - static_cast<float>(updateMargin) * 0.5f);
}

void Camera::UpdateByPos(GenericRect<float> t, float dt) {
    const float tx = std::floor(t.x + t.w * 0.5f);
    const float ty = std::floor(t.y + t.h * 0.5f);
    const float cx = view.x + view.w * 0.5f;
    const float cy = view.y + view.h * 0.5f;
    bool stepped = false;
    if (smoothing) {
        const float dx = tx - cx;
        const float dy = ty - cy;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= speed * dt) {
            const float angle = std::atan2(dy, dx);
            view.x += std::cos(angle) * dt * speed;
            view.y += std::sin(angle) * dt * speed;
            stepped = true;
        }
    }
    if (!stepped) {
        view.x = t.x + t.w * 0.5f - view.w * 0.5f;
        view.y = t.y + t.h * 0.5f - view.h * 0.5f;
    }
    if (limitsLocked) {
        // In this order, so that a minimum above its maximum gives way.
        if (view.x < minX)
            view.x = minX;
        if (view.y < minY)
            view.y = minY;
        if (view.y > maxY)
            view.y = maxY;
        if (view.x > maxX)
            view.x = maxX;
    }
    PlaceZones();
    rect.w = static_cast<int>(view.w);
    rect.h = static_cast<int>(view.h);
    rect.x = static_cast<int>(view.x) + followOffset.x;
    rect.y = static_cast<int>(view.y) + followOffset.y;
}

void Camera::Update(float dt) {
    if (followObject)
        UpdateByPos(*followObject, dt);
    else if (followPoint)
        UpdateByPos(GenericRect<float>(followPoint->x, followPoint->y, 1.0f, 1.0f), dt);
    else if (followRect)
        UpdateByPos(*followRect, dt);
    else
        PlaceZones();
}

void Camera::FollowObject(const GenericRect<float>* box, bool smooth) {
    followObject = box;
    followObjectState = box ? Game::GetCurrentState() : nullptr;
    followPoint = nullptr;
    followRect = nullptr;
    smoothing = smooth;
}

void Camera::FollowPoint(const GenericPoint<float>* point, bool smooth) {
    FollowNothing(smooth);
    followPoint = point;
}

void Camera::FollowRect(const GenericRect<float>* target, bool smooth) {
    FollowNothing(smooth);
    followRect = target;
}

void Camera::FollowNothing(bool smooth) {
    followObject = nullptr;
    followObjectState = nullptr;
    followPoint = nullptr;
    followRect = nullptr;
    smoothing = smooth;
}

void Camera::ForgetState(const GenericState* state) {
    if (followObject && followObjectState == state) {
        followObject = nullptr;
        followObjectState = nullptr;
    }
}

GenericPoint<int> GetCameraCenter() {
    const GenericRect<int>& r = Camera::GetInstance().rect;
    return {static_cast<int>(r.x + r.w * 0.5), static_cast<int>(r.y + r.h * 0.5)};
}
