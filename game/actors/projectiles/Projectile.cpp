/*
 * The base of every shot. IsDead ends a shot by its flag, its distance from origin or, with
 * dieOffScreen set, by leaving the update zone. CanDamage relies on IsDead and keeps a shot off
 * its owner's side.
 */
#include "game/actors/projectiles/Projectile.h"

#include <cmath>

#include "objects/pool/ViewZones.h"

Projectile::Projectile() {
    OBJ_REGISTER();
}

bool Projectile::IsDead() {
    if (dead)
        return true;
    // Measured from the box centre, so a shot whose origin is its top-left corner starts half a
    // diagonal away, about 5.7 for an 8 × 8 box.
    const float dx = origin.x - (box.x + box.w * 0.5f);
    const float dy = origin.y - (box.y + box.h * 0.5f);
    if (std::sqrt(dx * dx + dy * dy) >= maxDistance)
        return true;
    if (!dieOffScreen)
        return false;
    const GenericRect<float> zone = CurrentUpdateZone();
    return !(zone.x <= box.x && box.x <= zone.x + zone.w && zone.y <= box.y && box.y <= zone.y + zone.h);
}

bool Projectile::Is(int32_t type) {
    return type == typeNumber || type == TypeId<Projectile>();
}

void Projectile::Hook(GameObject*, int32_t) {}

bool Projectile::CanDamage(GameObject* target) {
    if (IsDead())
        return false;
    if (!owner || !target)
        return true;
    if (target == owner)
        return false;
    if (target->Is(owner->typeNumber) || owner->Is(target->typeNumber))
        return false;
    return true;
}
