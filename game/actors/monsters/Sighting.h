#pragma once
// What the enemies ask about the hero and each other: where a box's centre
// is, how far apart two boxes are, and whether the hero's box meets a
// rectangle (touching edges count).
#include <cmath>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/world/GameWideState.h"
#include "objects/GameObject.h"
#include "objects/collision/RectGeometry.h"

namespace sighting {

inline GenericPoint<float> Centre(const GenericRect<float>& r) {
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

inline float CentreDistance(const GameObject& a, const GameObject& b) {
    const GenericPoint<float> p = Centre(a.box);
    const GenericPoint<float> q = Centre(b.box);
    return std::hypot(p.x - q.x, p.y - q.y);
}

inline GameObject* Hero() {
    return GameWide().currentPlayer;
}

inline bool HeroMeets(const GenericRect<float>& r) {
    GameObject* hero = Hero();
    return hero && RectsOverlap(hero->box, r);
}

}  // namespace sighting
