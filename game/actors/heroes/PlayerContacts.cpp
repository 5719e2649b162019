// The hero tells the blocks and shots it meets apart by their type numbers,
// as every object answers them; a shot's owner and its side rule are read
// only from what really is a shot.
#include "game/actors/heroes/PlayerContacts.h"

#include <algorithm>

#include "engine/log/Console.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"
#include "game/actors/projectiles/Projectile.h"
#include "objects/collision/RectGeometry.h"

namespace playercontacts {

namespace {
template <typename T>
bool IsA(GameObject* object) {
    // A null object is not of any type.
    return object && object->Is(TypeId<T>());
}

// A script object may answer Is for the shots' number without being one.
Projectile* AsShot(GameObject* object) {
    // The type number only narrows the choice. The dynamic_cast then confirms it, so anything that
    // merely claims the number yields null.
    return IsA<Projectile>(object) ? dynamic_cast<Projectile*>(object) : nullptr;
}
}  // namespace

CrushParts FindCrushParts(GameObject* const* contacts, int32_t count) {
    CrushParts parts;
    for (int32_t i = 0; i < count; ++i) {
        GameObject* contact = contacts[i];
        // The tests run in this order, so an object that answers more than one number counts only
        // as a block.
        if (IsCollisionBlock(contact))
            parts.block = contact;
        else if (IsPistonBlock(contact))
            parts.piston = contact;
        else if (IsConveyourBelt(contact))
            parts.belt = contact;
    }
    return parts;
}

int32_t WallDepth(GameObject* hero, GameObject* block) {
    const GenericRect<float>& a = hero->box;
    const GenericRect<float>& b = block->box;
    // Take the deeper of the two one-sided readings.
    const int32_t sideDepth = std::max(RectPenetrationDepth(a, b), RectPenetrationDepth(b, a));
    // Zero or less means the boxes do not reach into each other and is returned as it is.
    if (sideDepth <= 0)
        return sideDepth;
    // Example: a hero at x 0, width 8, y 0, height 24 standing on a block at x -100, width 300, y
    // 22, height 20 overlaps 8 across and 2 down. The depth is at most 2, below the crush depth of
    // 3. The cast cuts off any fraction.
    const float overlapX = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float overlapY = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::min(sideDepth, static_cast<int32_t>(std::min(overlapX, overlapY)));
}

void LogPistonDeath(const GameObject* piston, const GameObject* hero) {
    const GenericRect<float>& p = piston->box;
    // Prints the piston's top, height and bottom edge against the hero's top, the two values
    // CrushTest compares.
    ConsoleOut << "Piston death." << p.y << ":" << p.h << "(" << p.y + p.h << ") = " << hero->box.y << "\n";
}

void LogWallDeath() {
    ConsoleWriteText("Wall death");
}

bool IsSlipperyBlock(GameObject* object) {
    return IsA<SlipperyBlock>(object);
}

bool IsCollisionBlock(GameObject* object) {
    return IsA<CollisionBlock>(object);
}

bool IsPistonBlock(GameObject* object) {
    return IsA<PistonBlock>(object);
}

bool IsConveyourBelt(GameObject* object) {
    return IsA<ConveyourBelt>(object);
}

bool IsProjectile(GameObject* object) {
    return IsA<Projectile>(object);
}

GameObject* ProjectileOwner(GameObject* shot) {
    // Anything that is not a shot has no owner here.
    Projectile* projectile = AsShot(shot);
    return projectile ? projectile->owner : nullptr;
}

bool ProjectileCanDamage(GameObject* shot, GameObject* target) {
    Projectile* projectile = AsShot(shot);
    return projectile && projectile->CanDamage(target);
}

}  // namespace playercontacts
