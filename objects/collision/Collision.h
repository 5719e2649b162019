#pragma once
// The queries objects ask from their own Update: box tests against the live
// objects of the current state's pools (a pool group, or all of them) or
// against a list they hold, and velocity clipping against solid objects for
// one frame step. Both objects of a contact are told through NotifyCollision.
#include <cstdint>
#include <vector>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

class GameObject;
class PoolManager;

// Side codes of the clipping queries.
constexpr int kSideDown = 0;     // vertical clip while moving down
constexpr int kSideUp = 1;       // vertical clip moving up (or vy 0)
constexpr int kSideRight = 2;    // horizontal clip while moving right
constexpr int kSideLeft = 3;     // horizontal clip moving left (or vx 0)
constexpr int kSideContact = 4;  // the stop queries
constexpr int kSideNone = -1;

namespace Collision {

int StopAtContact(float& vx, float& vy, float dt, GameObject* object, PoolManager& pools, int32_t group,
                  bool solidOnly);
int AdjustCollision(float& vx, float& vy, float dt, GameObject* object, std::vector<GameObject*> list,
                    bool solidOnly);
int MoveAndCollide(float& vx, float& vy, float dt, GameObject* object, PoolManager& pools, int32_t group,
                   float step);
int AdjustCollisionIndependent(float& vx, float& vy, float dt, GameObject* object, std::vector<GameObject*> list,
                               float step, bool solidOnly);
bool CheckCollision(GameObject* excluded, bool solidOnly, GenericRect<float> rect, std::vector<GameObject*> list);
bool TouchesSolidBlock(GameObject* excluded, PoolManager& pools, GenericRect<float> rect);
GameObject* FindSolidOverlap(GameObject* object, PoolManager& pools);
std::vector<GameObject*> GetCollidingObjects(GameObject* object, PoolManager& pools, int32_t group, bool solidOnly);
std::vector<GameObject*> GetNearObjects(GameObject* object, PoolManager& pools, int32_t group, float factor,
                                        bool solidOnly);
// Moves the mover along the direction, half a direction at a time, until
// it leaves the obstacle; false when they did not overlap.
bool PushOutOf(GameObject* mover, GameObject* obstacle, GenericPoint<float> direction);

}  // namespace Collision
