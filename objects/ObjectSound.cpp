#include "objects/ObjectSound.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "objects/GameObject.h"

void PlaySoundAtObject(GameObject* object, const std::string& name, float divisor, float pitch,
                       GenericRect<float> area) {
    if (!object)
        return;
    if (area.w <= 0.0f || area.h <= 0.0f) {
        const GenericRect<int>& zone = Camera::GetInstance().updateZone;
        area = GenericRect<float>(static_cast<float>(zone.x), static_cast<float>(zone.y), static_cast<float>(zone.w),
                                  static_cast<float>(zone.h));
    }
    const GenericRect<float> box = object->box;
    // Touching edges count as overlap.
    if (box.y > area.y + area.h || area.y > box.y + box.h || box.x > area.x + area.w || area.x > box.x + box.w)
        return;
    const GenericPoint<int> center = GetCameraCenter();
    const float dx = static_cast<float>(center.x) - (box.x + box.w * 0.5f);
    const float dy = static_cast<float>(center.y) - (box.y + box.h * 0.5f);
    const float angle = std::atan2(dy, dx);
    const float distance = std::sqrt(dx * dx + dy * dy) / divisor;
    Sound::PlayOncePitched(name, pitch, 127, 0,
                           GenericPoint3<float>(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance));
}
