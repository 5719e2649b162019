#pragma once
#include "engine/math/GenericRect.h"

// The camera's zones, as floats: objects update inside the update zone and
// are drawn inside the render zone.
GenericRect<float> CurrentUpdateZone();
GenericRect<float> CurrentRenderZone();

// Whether a box meets a zone; touching edges count as meeting.
inline bool BoxMeetsZone(const GenericRect<float>& box, const GenericRect<float>& zone) {
    return !(box.y > zone.y + zone.h || zone.y > box.y + box.h || box.x > zone.x + zone.w ||
             zone.x > box.x + box.w);
}
