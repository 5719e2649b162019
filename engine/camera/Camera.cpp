/*
 * Keeps the single camera's float view together with the integer rectangle and zones derived from
 * it. Initiate sets all of them and Resize changes their sizes. Each Update moves the view toward
 * the chosen target (object box first, then point, then rectangle), clamps it to the limits and
 * works out the zones' corners and the rectangle again. The follow setters leave at most one
 * target non-null.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/math/SafeInt.h"

Camera& Camera::GetInstance() {
    static Camera camera;
    return camera;
}

void Camera::Initiate(int rm, int um, GenericRect<float> v) {
    renderMargin = rm;
    updateMargin = um;
    followObject = nullptr;
    rect = GenericRect<int>(tarn::TruncateToInt(v.x), tarn::TruncateToInt(v.y), tarn::TruncateToInt(v.w),
                            tarn::TruncateToInt(v.h));
    // Zones start at the view's corner and are wider by twice the margin: with rm 16 and a 160 ×
    // 144 view the render zone is 192 × 176.
    renderZone = GenericRect<int>(tarn::TruncateToInt(v.x), tarn::TruncateToInt(v.y), tarn::TruncateToInt(2.0 * rm + v.w),
                                  tarn::TruncateToInt(2.0 * rm + v.h));
    updateZone = GenericRect<int>(tarn::TruncateToInt(v.x), tarn::TruncateToInt(v.y), tarn::TruncateToInt(2.0 * um + v.w),
                                  tarn::TruncateToInt(2.0 * um + v.h));
    view = v;
}

void Camera::Resize(GenericPoint<float> size) {
    view.w = std::trunc(size.x);
    view.h = std::trunc(size.y);
    renderZone.w = tarn::TruncateToInt(view.w + 2.0 * renderMargin);
    renderZone.h = tarn::TruncateToInt(view.h + 2.0 * renderMargin);
    updateZone.w = tarn::TruncateToInt(updateZone.w + 2.0 * renderMargin);
    updateZone.h = tarn::TruncateToInt(updateZone.h + 2.0 * renderMargin);
    rect = GenericRect<int>(tarn::TruncateToInt(view.x), tarn::TruncateToInt(view.y), tarn::TruncateToInt(view.w),
                            tarn::TruncateToInt(view.h));
}

void Camera::PlaceZones() {
    renderZone.x = tarn::TruncateToInt(view.x - static_cast<float>(renderMargin) * 0.5f);
    renderZone.y = tarn::TruncateToInt(view.y - static_cast<float>(renderMargin) * 0.5f);
    updateZone.x = tarn::TruncateToInt(view.x - static_cast<float>(updateMargin) * 0.5f);
    updateZone.y = tarn::TruncateToInt(view.y - static_cast<float>(updateMargin) * 0.5f);
}

void Camera::UpdateByPos(GenericRect<float> t, float dt) {
    // The floored centre is used only for the smoothing distance; the snap below centres on the
    // unfloored centre.
    const float tx = std::floor(t.x + t.w * 0.5f);
    const float ty = std::floor(t.y + t.h * 0.5f);
    const float cx = view.x + view.w * 0.5f;
    const float cy = view.y + view.h * 0.5f;
    bool stepped = false;
    if (smoothing) {
        const float dx = tx - cx;
        const float dy = ty - cy;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // A step is taken only while the target is at least one full step away; any closer and the
        // view snaps, so it never overshoots: at speed 12 and dt 1 a gap of 5 snaps, while a gap
        // of 30 moves 12 along the direction.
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
    rect.w = tarn::TruncateToInt(view.w);
    rect.h = tarn::TruncateToInt(view.h);
    // The look-ahead offset is added after the view corner is made whole, and only to the
    // rectangle, so the zones and the clamping ignore it.
    rect.x = tarn::TruncateToInt(static_cast<double>(tarn::TruncateToInt(view.x)) + followOffset.x);
    rect.y = tarn::TruncateToInt(static_cast<double>(tarn::TruncateToInt(view.y)) + followOffset.y);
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
    followPoint = nullptr;
    followRect = nullptr;
    smoothing = smooth;
}

void Camera::ForgetObject(const GenericRect<float>* box) {
    // Only the matching box is dropped, so ending an object that is not followed leaves the
    // current target alone.
    if (followObject == box)
        followObject = nullptr;
}

GenericPoint<int> GetCameraCenter() {
    const GenericRect<int>& r = Camera::GetInstance().rect;
    // Half the width is taken in double, so an odd width leaves a half pixel that the conversion
    // to int settles.
    return {tarn::TruncateToInt(r.x + r.w * 0.5), tarn::TruncateToInt(r.y + r.h * 0.5)};
}
