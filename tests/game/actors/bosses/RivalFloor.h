#pragma once
// The rival on a floor of the storm arena fixture, his fight begun: the
// boss of the map cell (200, 100) stands on a floor at y 113, his arena
// from 120 to 264.
#include "tests/game/actors/bosses/BossArena.h"

namespace tarn::test {
inline namespace rival_floor {

constexpr float kRivalCellX = 200.0f;
constexpr float kRivalCellY = 100.0f;
constexpr float kRivalFloor = 113.0f;

inline GenericRect<float> HeroOnRivalFloor(float x) {
    return {x, kRivalFloor - 16.0f, 8.0f, 16.0f};
}

// A boss whose fight has begun, standing on the floor with its arena set;
// a long timer keeps him from choosing an attack of his own.
inline Rival* FightingRival(StormWorld& world) {
    Rival* boss = world.Add(Rival(kRivalCellX, kRivalCellY));
    boss->health = 20;
    boss->masterBehaviorId = Boss::kPhaseFight;
    boss->behaviorId = Rival::kDeciding;
    boss->immune = false;
    boss->notYetShown = false;
    boss->arenaLeft = static_cast<int32_t>(kRivalCellX - 80.0f);
    boss->arenaRight = static_cast<int32_t>(kRivalCellX + 64.0f);
    boss->timer = 1000.0f;
    world.Step(10);
    boss->jumpFrom = {boss->box.x, boss->box.y};
    boss->floorY = static_cast<int32_t>(boss->box.y);
    return boss;
}

}  // namespace rival_floor
}  // namespace tarn::test
