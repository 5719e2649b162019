#include <cmath>
#include <vector>

#include "api/engine/EngineRegistrars.h"
#include "engine/core/Game.h"
#include "engine/log/Console.h"
#include "engine/math/Circle.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

const std::string kTable = "g_collision";

// The pools the object queries walk: the current state's. While no state
// is on the stack (the start-up script) there are none, and the queries
// answer an empty list after saying so.
PoolManager* CurrentPools(const char* query) {
    StateObjects* objects = CurrentObjects();
    if (!objects) {
        Console::Printf("[g_collision][Warning] No state for %s; no objects", query);
        return nullptr;
    }
    return &objects->poolManager;
}

std::vector<GameObject*> CollidingObjects(GameObject* object, int32_t group, bool solidOnly) {
    PoolManager* pools = CurrentPools("GetCollidingObjects");
    if (!pools)
        return {};
    return Collision::GetCollidingObjects(object, *pools, group, solidOnly);
}

std::vector<GameObject*> NearObjects(GameObject* object, int32_t group, bool solidOnly, float factor) {
    PoolManager* pools = CurrentPools("GetNearObjects");
    if (!pools)
        return {};
    return Collision::GetNearObjects(object, *pools, group, factor, solidOnly);
}

// The circle meets the rectangle turned by -angle about its centre: the
// circle's centre is turned by angle instead, and tested against the
// unturned rectangle. A circle that only touches an edge does not meet it.
bool RectMeetsCircle(GenericRect<float> rect, Circle circle, float angle) {
    const double cx = rect.x + rect.w * 0.5;
    const double cy = rect.y + rect.h * 0.5;
    const double dx = circle.x - cx;
    const double dy = circle.y - cy;
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    const double px = dx * c - dy * s + cx;
    const double py = dx * s + dy * c + cy;
    const double qx = rect.x > px ? rect.x : std::min(static_cast<double>(rect.x + rect.w), px);
    const double qy = rect.y > py ? rect.y : std::min(static_cast<double>(rect.y + rect.h), py);
    const float ex = static_cast<float>(px - qx);
    const float ey = static_cast<float>(py - qy);
    return circle.r > std::sqrt(ex * ex + ey * ey);
}

// The clipped velocity, with the clip's side code as z. With no object
// there is nothing to move: the velocity stays and the code is -1.
GenericPoint3<float> ClipIndependent(GenericPoint<float> velocity, float dt, GameObject* object,
                                     std::vector<GameObject*> list, float step, bool solidOnly) {
    float vx = velocity.x;
    float vy = velocity.y;
    const int side = Collision::AdjustCollisionIndependent(vx, vy, dt, object, std::move(list), step, solidOnly);
    return {vx, vy, static_cast<float>(side)};
}

GenericPoint3<float> ClipAtContact(GenericPoint<float> velocity, float dt, GameObject* object,
                                   std::vector<GameObject*> list) {
    float vx = velocity.x;
    float vy = velocity.y;
    const int side = Collision::AdjustCollision(vx, vy, dt, object, std::move(list), true);
    return {vx, vy, static_cast<float>(side)};
}

}  // namespace

// g_collision: the object model's queries on the current state's pools or
// on lists scripts pass, and two plain geometry tests.
void RegisterCollisionBindings() {
    CreateGlobalTable(kTable);
    RegisterEngineTableFunction(kTable, "GetCollidingObjects", CollidingObjects);
    RegisterEngineTableFunction(kTable, "IsColliding", RectsOverlap);
    RegisterEngineTableFunction(kTable, "IsCollidingRC", RectMeetsCircle, 0.0f);
    RegisterEngineTableFunction(kTable, "CheckCollision",
                                [](GenericRect<float> rect, GameObject* excluded, std::vector<GameObject*> list,
                             bool solidOnly) { return Collision::CheckCollision(excluded, solidOnly, rect, list); });
    RegisterEngineTableFunction(kTable, "AdjustCollisionIndependent", ClipIndependent, 0.2f, true);
    RegisterEngineTableFunction(kTable, "AdjustCollision", ClipAtContact);
    RegisterEngineTableFunction(kTable, "GetNearObjects", NearObjects, true, 3.0f);
}
