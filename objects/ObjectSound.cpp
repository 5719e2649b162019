#include "objects/ObjectSound.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "objects/GameObject.h"

namespace {

// The area given, or the camera's update zone when it is empty.
GenericRect<float> HearingArea(GenericRect<float> area) {
    if (area.w > 0.0f && area.h > 0.0f)
        return area;
    const GenericRect<int>& zone = Camera::GetInstance().updateZone;
    return {static_cast<float>(zone.x), static_cast<float>(zone.y), static_cast<float>(zone.w),
            static_cast<float>(zone.h)};
}

// Plays the file where a sound at `at` is heard from the camera centre:
// the offset's direction, its length divided by the divisor.
void PlayFrom(GenericPoint<float> at, const std::string& name, float divisor, float pitch) {
    const GenericPoint<int> center = GetCameraCenter();
    const float dx = static_cast<float>(center.x) - at.x;
    const float dy = static_cast<float>(center.y) - at.y;
    const float angle = std::atan2(dy, dx);
    const float distance = std::sqrt(dx * dx + dy * dy) / divisor;
    Sound::PlayOncePitched(name, pitch, 127, 0,
                           GenericPoint3<float>(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance));
}

}  // namespace

void PlaySoundAtObject(GameObject* object, const std::string& name, float divisor, float pitch,
                       GenericRect<float> area) {
    if (!object)
        return;
    area = HearingArea(area);
    const GenericRect<float> box = object->box;
    // Touching edges count as overlap.
    if (box.y > area.y + area.h || area.y > box.y + box.h || box.x > area.x + area.w || area.x > box.x + box.w)
        return;
    PlayFrom({box.x + box.w * 0.5f, box.y + box.h * 0.5f}, name, divisor, pitch);
}

void PlaySoundAtPoint(GenericPoint<float> point, const std::string& name, float divisor, float pitch,
                      GenericRect<float> area) {
    area = HearingArea(area);
    if (point.x < area.x || point.x > area.x + area.w || point.y < area.y || point.y > area.y + area.h)
        return;
    PlayFrom(point, name, divisor, pitch);
}
