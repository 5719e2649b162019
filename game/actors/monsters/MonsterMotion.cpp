// How a monster meets the level: the whole-number sweeps against blocks and
// creatures, the contact stops, the terrain probes, riding carriers and
// standing on one-way platforms.
#include <cmath>

#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/monsters/Monster.h"
#include "game/world/GameWideState.h"
#include "objects/collision/RectGeometry.h"

namespace {

// A speed past this many whole units is not walked unit by unit: scripts can
// write any speed, and the walk must end.
constexpr int32_t kMaxSweepUnits = 100000;
// A monster whose feet are this close to a platform's top stands on it.
constexpr float kPlatformSnap = 4.0f;

GenericRect<float> Moved(const GenericRect<float>& box, float dx, float dy) {
    return {box.x + dx, box.y + dy, box.w, box.h};
}

bool IsPlatform(GameObject* object) {
    return object->Is(TypeId<PlataformBlock>());
}

// The whole speed that stops short of the first overlap: walking k = 0, 1,
// 2, ... units in the speed's direction, the first k whose position
// overlaps gives k - 1 units (so one unit back when already overlapping);
// without an overlap below the speed, the speed rounded away from zero.
template <typename Overlaps>
float WholeSpeed(float speed, Overlaps overlapsAt) {
    const float sign = speed > 0.0f ? 1.0f : -1.0f;
    const float magnitude = std::fabs(speed);
    int32_t k = 0;
    for (; static_cast<float>(k) < magnitude; ++k) {
        if (k >= kMaxSweepUnits)
            return 0.0f;
        if (overlapsAt(sign * static_cast<float>(k)))
            return sign * static_cast<float>(k - 1);
    }
    return k == 0 ? 0.0f : sign * static_cast<float>(k);
}

}  // namespace

int32_t Monster::SweepAgainstGroup(float dt, float* sxp, float* syp, int32_t group) {
    if (*sxp == 0.0f && *syp == 0.0f)
        return -1;
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return -1;
    const GenericRect<float> start = box;
    const float startSx = *sxp;
    GameObject* hero = GameWide().currentPlayer;
    int32_t result = -1;
    const ObjectList list = pools->GetObjects(group);
    for (int32_t i = 0; i < list.count; ++i) {
        GameObject* other = list.objects[i];
        if (other == this || other->IsDead())
            continue;
        const bool obstacle = solid || other->solid || forceMonsterCollision || other == hero || IsPlatform(other);
        if (!obstacle)
            continue;
        const GenericRect<float>& them = other->box;
        if (RectsOverlap(Moved(start, 0.0f, *syp * dt), them)) {
            const bool down = *syp > 0.0f;
            *syp = WholeSpeed(*syp, [&](float k) { return RectsOverlap(Moved(start, 0.0f, k * dt), them); });
            result = down ? kSideBelow : 1;
        }
        if (RectsOverlap(Moved(start, startSx * dt, 0.0f), them)) {
            const bool right = *sxp > 0.0f;
            *sxp = WholeSpeed(*sxp, [&](float k) { return RectsOverlap(Moved(start, k * dt, 0.0f), them); });
            result = right ? 2 : 3;
        }
        if (*sxp == 0.0f && *syp == 0.0f)
            break;
    }
    return result;
}

int32_t Monster::Collide(float dt) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return -1;
    const GameWideState& game = GameWide();
    int32_t contact = -1;
    if (!ignoreGround)
        contact = SweepAgainstGroup(dt, &sx, &sy, game.collisionPoolId);
    if (MonsterCollision)
        SweepAgainstGroup(dt, &sx, &sy, game.creaturePoolId);
    if (!ignoreGround)
        Collision::StopAtContact(sx, sy, dt, this, *pools, game.collisionPoolId, false);
    if (MonsterCollision)
        Collision::StopAtContact(sx, sy, dt, this, *pools, game.creaturePoolId, true);
    return contact;
}

bool Monster::ProbeSolid(GenericRect<float> r) {
    PoolManager* pools = blocks::Pools();
    if (!pools)
        return false;
    const ObjectList list = pools->GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < list.count; ++i) {
        GameObject* other = list.objects[i];
        if (other == this || other->IsDead() || !(other->solid || IsPlatform(other)))
            continue;
        if (RectsOverlap(r, other->box))
            return true;
    }
    return false;
}

void Monster::SnapToPlatforms() {
    for (GameObject* other : blocks::Overlapping(this, GameWide().collisionPoolId)) {
        if (!IsPlatform(other))
            continue;
        const float top = other->box.y;
        if (std::fabs(box.y + box.h - top) <= kPlatformSnap)
            box.y = top - box.h;
    }
}

void Monster::NotifyCollision(GameObject* other) {
    if (!other)
        return;
    if (MonsterCollision && other->Is(TypeId<GenericPlayer>()))
        jumpspeed = 0.0f;
    if (!other->Is(kTypeCarrier))
        return;
    const GenericRect<float> target = Moved(box, other->step.x, other->step.y);
    if (!ignoreGround) {
        PoolManager* pools = blocks::Pools();
        if (pools) {
            const ObjectList list = pools->GetObjects(GameWide().collisionPoolId);
            for (int32_t i = 0; i < list.count; ++i) {
                GameObject* block = list.objects[i];
                if (block != this && block->solid && !block->IsDead() && RectsOverlap(target, block->box))
                    return;
            }
        }
    }
    box = target;
}
