/*
 * Answers box queries and clips a frame's velocity against other objects' boxes. The candidates
 * come either from a pool group's prepared list or from a list the caller passes. Every query
 * filters through Candidate, so it skips the querying object, dead objects and, when asked,
 * non-solid ones. The stop queries zero the whole velocity at the first object the full move would
 * meet. MoveAndCollide and AdjustCollisionIndependent instead walk each axis in small increments
 * for the largest speed that stays clear of each object in turn, rewriting the referenced velocity
 * in place and notifying both objects of every clip.
 */
#include "objects/collision/Collision.h"

#include <cmath>
#include <span>

#include "engine/core/Game.h"
#include "objects/PlayContext.h"
#include "objects/GameObject.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/PoolManager.h"

namespace {
// The clipping loops walk a velocity in steps of the caller's increment. A
// step that cannot make progress (zero, negative, not a number) or would
// take longer than any real frame's clip gives up and stops on that axis.
constexpr int kMaxClipSteps = 100000;

// A step of zero, below zero, infinite or not a number could not move the walks along, so the
// callers skip the walk and clip that axis to zero.
bool UsableStep(float step) {
    return std::isfinite(step) && step > 0.0f;
}

// Passes only non-null entries other than the querying object that are not dead; with solidOnly
// set, the solid flag must also be on.
bool Candidate(GameObject* o, GameObject* self, bool solidOnly) {
    return o && o != self && !o->IsDead() && (!solidOnly || o->solid);
}

// The manager's prepared list, walked where it lies: a rebuild during the
// walk retires the array instead of freeing it.
std::span<GameObject* const> GroupList(const PoolManager& pools, int32_t group) {
    // A null array or a count of zero or less gives an empty span, so the loops over it do
    // nothing.
    const ObjectList list = pools.GetObjects(group);
    if (!list.objects || list.count <= 0)
        return {};
    return {list.objects, static_cast<size_t>(list.count)};
}

GenericRect<float> MovedY(const GenericRect<float>& box, float y) {
    return {box.x, y, box.w, box.h};
}

GenericRect<float> MovedX(const GenericRect<float>& box, float x) {
    return {x, box.y, box.w, box.h};
}

void NotifyBoth(GameObject* a, GameObject* b) {
    a->NotifyCollision(b);
    b->NotifyCollision(a);
}

// Tests only the box moved by the whole frame's velocity. The first candidate it would touch
// zeroes both components, is notified with the object and ends the search, so later objects are
// neither tested nor notified.
int StopOnList(float& vx, float& vy, float dt, GameObject* object, std::span<GameObject* const> list,
               bool solidOnly) {
    if ((vx == 0.0f && vy == 0.0f) || !object)
        return kSideNone;
    const GenericRect<float>& b = object->box;
    const GenericRect<float> moved{b.x + vx * dt, b.y + vy * dt, b.w, b.h};
    for (GameObject* o : list) {
        if (!Candidate(o, object, solidOnly) || !RectsOverlap(moved, o->box))
            continue;
        vx = 0.0f;
        vy = 0.0f;
        NotifyBoth(object, o);
        return kSideContact;
    }
    return kSideNone;
}

bool AnyOverlap(GameObject* excluded, bool solidOnly, const GenericRect<float>& rect,
                std::span<GameObject* const> list) {
    for (GameObject* o : list) {
        if (Candidate(o, excluded, solidOnly) && RectsOverlap(rect, o->box))
            return true;
    }
    return false;
}

// s walks from start by +step (or -step) while the condition holds; at the
// first position whose probe overlaps, `onHit` adjusts s and the walk stops.
template <typename Keep, typename Probe, typename OnHit, typename Advance>
float Walk(float s, Keep keep, Probe probe, OnHit onHit, Advance advance) {
    // n counts probes; after kMaxClipSteps of them the walk answers 0, so a step too small to
    // change s cannot loop without end.
    for (int n = 0; keep(s); ++n) {
        if (n >= kMaxClipSteps)
            return 0.0f;
        if (probe(s))
            return onHit(s);
        s = advance(s);
    }
    return s;
}

// A downward walk: s goes from `start` by `increment` while it stays below
// the speed v; the first probe that meets the block ends it, `onHit`
// answering the speed. A walk that meets nothing before v answers the last
// speed it found clear. (The first speed past v, where the loop ends, lies
// past the contact, so the caller's check would stop the box dead: up to
// v·dt above the floor, and a steady fall speed held it there every frame.)
template <typename Probe, typename OnHit>
float WalkDown(float start, float v, float increment, Probe probe, OnHit onHit) {
    float s = start;
    float clear = start;
    // With start −2, increment 1 and v 3, s takes −2, −1, 0, 1 and 2; if none of them meets the
    // block the answer is 2, the last clear value, and 3 is never returned.
    for (int n = 0; v > s; ++n) {
        if (n >= kMaxClipSteps)
            return 0.0f;
        if (probe(s))
            return onHit(s);
        clear = s;
        s += increment;
    }
    return clear;
}

// The clips of MoveAndCollide; AdjustCollisionIndependent shares the
// horizontal ones and walks its vertical ones itself.
float ClipUpward(float v, float step, const GenericRect<float>& box, float dt, GameObject* o) {
    // s starts at two steps and falls by one step while above v, the probe placing the box at y −
    // s·dt; on a hit, a non-positive s is moved one step back toward zero. With step 1 and v −3, s
    // takes 2, 1, 0, −1 and −2, and −3 comes back when nothing is met.
    return Walk(
        2.0f * step, [&](float s) { return s > v; },
        [&](float s) { return RectsOverlap(MovedY(box, box.y - s * dt), o->box); },
        [&](float s) { return s <= 0.0f ? s + step : s; }, [&](float s) { return s - step; });
}

float ClipRight(float v, float step, const GenericRect<float>& box, float dt, GameObject* o) {
    // s runs from −step up by one step while below v, probing the box at x + s·dt, and a hit
    // answers one step less. With step 1 and v 3, s takes −1, 0, 1 and 2; a hit at 2 answers 1,
    // and no hit answers 3, the full speed.
    return Walk(
        -step, [&](float s) { return v > s; },
        [&](float s) { return RectsOverlap(MovedX(box, box.x + s * dt), o->box); },
        [&](float s) { return s - step; }, [&](float s) { return s + step; });
}

float ClipLeft(float v, float step, const GenericRect<float>& box, float dt, GameObject* o) {
    // Mirrors ClipRight for leftward speeds: s runs from +step down while above v, probing at x −
    // s·dt, and a hit answers s + step. With step 1 and v −3 the probes are at 1, 0, −1 and −2,
    // and no hit answers −3.
    return Walk(
        step, [&](float s) { return s > v; },
        [&](float s) { return RectsOverlap(MovedX(box, box.x - s * dt), o->box); },
        [&](float s) { return s + step; }, [&](float s) { return s - step; });
}
}  // namespace

namespace Collision {

int StopAtContact(float& vx, float& vy, float dt, GameObject* object, PoolManager& pools, int32_t group,
                  bool solidOnly) {
    return StopOnList(vx, vy, dt, object, GroupList(pools, group), solidOnly);
}

int AdjustCollision(float& vx, float& vy, float dt, GameObject* object, std::vector<GameObject*> list,
                    bool solidOnly) {
    return StopOnList(vx, vy, dt, object, list, solidOnly);
}

int MoveAndCollide(float& vx, float& vy, float dt, GameObject* object, PoolManager& pools, int32_t group,
                   float step) {
    if ((vx == 0.0f && vy == 0.0f) || !object)
        return kSideNone;
    // box, X and Y are fixed at entry, so every object's overlap tests use the full-frame move,
    // while each clip starts from vx and vy as earlier objects left them.
    const GenericRect<float> box = object->box;
    const float X = box.x + vx * dt;
    const float Y = box.y + vy * dt;
    const bool usable = UsableStep(step);
    int side = kSideNone;
    // This scan always asks for solid candidates, whatever the group holds.
    for (GameObject* o : GroupList(pools, group)) {
        if (!Candidate(o, object, true))
            continue;
        if (RectsOverlap(MovedY(box, Y), o->box)) {
            const float v = vy;
            if (v > 0.0f) {
                // With step 1, v 3 and the block first met at 2, the probes at −2 to 1 are clear
                // and the hit at 2 answers 1, so vy becomes 1.
                const float s =
                    !usable ? 0.0f
                            : WalkDown(
                                  -2.0f * step, v, step,
                                  [&](float t) { return RectsOverlap(MovedY(box, box.y + t * dt), o->box); },
                                  [&](float t) { return t >= 0.0f ? t - step : t; });
                vy = s;
                if (RectsOverlap(MovedY(box, box.y + s * dt), o->box))
                    vy = 0.0f;
                // side keeps only the last clip made: a later object, or this object's horizontal
                // clip, overwrites it.
                side = kSideDown;
            } else {
                const float s = usable ? ClipUpward(v, step, box, dt, o) : 0.0f;
                vy = s;
                if (RectsOverlap(MovedY(box, box.y - s * dt), o->box))
                    vy = 0.0f;
                side = kSideUp;
            }
            NotifyBoth(object, o);
        }
        // One object can clip both axes in the same pass, and then both objects are notified twice
        // in this call.
        if (RectsOverlap(MovedX(box, X), o->box)) {
            const float v = vx;
            if (v > 0.0f) {
                const float s = usable ? ClipRight(v, step, box, dt, o) : 0.0f;
                vx = s;
                if (RectsOverlap(MovedX(box, box.x + s * dt), o->box))
                    vx = 0.0f;
                side = kSideRight;
            } else {
                const float s = usable ? ClipLeft(v, step, box, dt, o) : 0.0f;
                vx = s;
                if (RectsOverlap(MovedX(box, box.x + s * dt), o->box))
                    vx = 0.0f;
                side = kSideLeft;
            }
            NotifyBoth(object, o);
        }
        // Once both components are zero no later object can change anything, so the scan stops and
        // later objects are not notified.
        if (vy == 0.0f && vx == 0.0f)
            break;
    }
    return side;
}

int AdjustCollisionIndependent(float& vx, float& vy, float dt, GameObject* object, std::vector<GameObject*> list,
                               float step, bool solidOnly) {
    if ((vx == 0.0f && vy == 0.0f) || !object)
        return kSideNone;
    // Unlike MoveAndCollide, V and H are re-placed after each clip, so later objects are tested
    // against the box moved by the speed already clipped.
    const GenericRect<float> box = object->box;
    GenericRect<float> V = MovedY(box, box.y + vy * dt);
    GenericRect<float> H = MovedX(box, box.x + vx * dt);
    const bool usable = UsableStep(step);
    // The downward increment is the speed spread over the last frame's
    // milliseconds; a frame of under a millisecond counts as one.
    uint32_t frameMs = 0;
    if (const Game* game = Game::GetInstance())
        frameMs = static_cast<uint32_t>(game->GetFrameMilliseconds());
    // A 16 ms frame and a fall speed of 4 give an increment of 0.25 per probe; a 0 ms reading or
    // no Game instance counts as 1, so the divisor is at least 1.
    const float frame = static_cast<float>(frameMs == 0 ? 1u : frameMs);
    int side = kSideNone;
    for (GameObject* o : list) {
        if (!Candidate(o, object, solidOnly))
            continue;
        if (RectsOverlap(V, o->box)) {
            const float v = vy;
            if (v > 0.0f) {
                const float i = v / frame;
                auto probe = [&](float t) { return RectsOverlap(MovedY(box, box.y + t * dt), o->box); };
                float s = 0.0f;
                // Without a finite positive increment neither walk could move, so the vertical
                // speed answers 0.
                if (std::isfinite(i) && i > 0.0f) {
                    // probe(0) tests the box where it stands. When that overlaps, t runs from −2·v
                    // up by i while negative, and the first overlapping t answers t − i; a search
                    // that meets nothing answers the first t not below zero.
                    if (probe(0.0f)) {
                        // Already inside: search from above for the first free place.
                        s = Walk(
                            -2.0f * v, [](float t) { return t < 0.0f; }, probe, [&](float t) { return t - i; },
                            [&](float t) { return t + i; });
                    } else {
                        // With v 4 and i 0.25, a first contact at 1.5 answers 1.25; no contact
                        // answers the last clear speed below 4.
                        s = WalkDown(0.0f, v, i, probe, [&](float t) { return t - i; });
                    }
                }
                vy = s;
                NotifyBoth(object, o);
                V = MovedY(box, box.y + s * dt);
                if (RectsOverlap(V, o->box))
                    vy = 0.0f;
                side = kSideDown;
            } else {
                // The upward walk probes the box at y − t·dt from t = step down, a hit answering t
                // + step. With step 1 and v −3, t takes 1, 0, −1 and −2.
                const float s = !usable ? 0.0f
                                        : Walk(
                                              step, [&](float t) { return t > v; },
                                              [&](float t) { return RectsOverlap(MovedY(box, box.y - t * dt), o->box); },
                                              [&](float t) { return t + step; }, [&](float t) { return t - step; });
                vy = s;
                V = MovedY(box, box.y + s * dt);
                if (RectsOverlap(V, o->box))
                    vy = 0.0f;
                NotifyBoth(object, o);
                side = kSideUp;
            }
        }
        if (RectsOverlap(H, o->box)) {
            const float v = vx;
            const float s = !usable ? 0.0f : v > 0.0f ? ClipRight(v, step, box, dt, o) : ClipLeft(v, step, box, dt, o);
            vx = s;
            H = MovedX(box, box.x + s * dt);
            // If even the clipped speed overlaps, vx drops to zero and H returns to the unmoved
            // box for the objects after this one.
            if (RectsOverlap(H, o->box)) {
                vx = 0.0f;
                H = box;
            }
            NotifyBoth(object, o);
            // The side comes from the speed before the clip, so a vx of zero reports kSideLeft.
            side = v > 0.0f ? kSideRight : kSideLeft;
        }
        if (vy == 0.0f && vx == 0.0f)
            break;
    }
    return side;
}

bool CheckCollision(GameObject* excluded, bool solidOnly, GenericRect<float> rect, std::vector<GameObject*> list) {
    return AnyOverlap(excluded, solidOnly, rect, list);
}

bool TouchesSolidBlock(GameObject* excluded, PoolManager& pools, GenericRect<float> rect) {
    // The group is the one the current play context names, and only solid objects count.
    return AnyOverlap(excluded, true, rect, GroupList(pools, GetPlayContext().CollisionGroup()));
}

// Returns the first solid candidate, in the group's list order, that overlaps the object where it
// stands; null when there is none.
GameObject* FindSolidOverlap(GameObject* object, PoolManager& pools) {
    if (!object)
        return nullptr;
    for (GameObject* o : GroupList(pools, GetPlayContext().CollisionGroup())) {
        if (Candidate(o, object, true) && RectsOverlap(object->box, o->box))
            return o;
    }
    return nullptr;
}

std::vector<GameObject*> GetCollidingObjects(GameObject* object, PoolManager& pools, int32_t group,
                                             bool solidOnly) {
    std::vector<GameObject*> found;
    if (!object)
        return found;
    for (GameObject* o : GroupList(pools, group)) {
        if (Candidate(o, object, solidOnly) && RectsOverlap(object->box, o->box))
            found.push_back(o);
    }
    return found;
}

std::vector<GameObject*> GetNearObjects(GameObject* object, PoolManager& pools, int32_t group, float factor,
                                        bool solidOnly) {
    std::vector<GameObject*> found;
    if (!object)
        return found;
    const GenericRect<float>& b = object->box;
    const float w = b.w * factor;
    const float h = b.h * factor;
    auto half = [](float position, float size) {
        return static_cast<float>(static_cast<double>(position) + 0.5 * static_cast<double>(size));
    };
    // The near box keeps the object's centre and scales its size. With x 10, w 20 and factor 2, w
    // is 40 and x = 20 − 30 + 10 = 0, spanning 0 to 40 around the centre at 20.
    const GenericRect<float> near{half(b.x, b.w) - half(b.x, w) + b.x, half(b.y, b.h) - half(b.y, h) + b.y, w, h};
    for (GameObject* o : GroupList(pools, group)) {
        if (Candidate(o, object, solidOnly) && RectsOverlap(near, o->box))
            found.push_back(o);
    }
    return found;
}

bool PushOutOf(GameObject* mover, GameObject* obstacle, GenericPoint<float> direction) {
    if (!mover || !obstacle || !RectsOverlap(mover->box, obstacle->box))
        return false;
    // Without a usable direction nothing can push the mover out.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || (direction.x == 0.0f && direction.y == 0.0f))
        return false;
    // Each try offsets the unchanged original box by n/2 times the direction, so (0, −4) tries 2,
    // 4, 6 … units up. Touching counts as overlap, so the accepted box lies strictly apart. After
    // kMaxClipSteps tries the mover stays put and the answer is false.
    for (int n = 1; n <= kMaxClipSteps; ++n) {
        const float k = 0.5f * static_cast<float>(n);
        const GenericRect<float> candidate{mover->box.x + direction.x * k, mover->box.y + direction.y * k,
                                           mover->box.w, mover->box.h};
        if (!RectsOverlap(candidate, obstacle->box)) {
            mover->box = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Collision
