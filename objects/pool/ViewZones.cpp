/*
 * Reads the camera's integer update and render zones on each call and returns them as float
 * rectangles.
 */
#include "objects/pool/ViewZones.h"

#include "engine/camera/Camera.h"

namespace {
// Field order x, y, w, h is kept.
GenericRect<float> AsFloats(const GenericRect<int>& zone) {
    return {static_cast<float>(zone.x), static_cast<float>(zone.y), static_cast<float>(zone.w),
            static_cast<float>(zone.h)};
}
}  // namespace

GenericRect<float> CurrentUpdateZone() {
    return AsFloats(Camera::GetInstance().updateZone);
}

GenericRect<float> CurrentRenderZone() {
    return AsFloats(Camera::GetInstance().renderZone);
}
