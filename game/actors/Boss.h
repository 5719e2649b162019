#pragma once
// The base of every boss. These are the fields every boss shares that the
// hero's rules and the level read: how much a touch hurts (below 1 a touch
// does nothing), the flag that lets a boss hurt a dashing hero, its health
// and the phase of its fight.
#include <cstdint>

#include "objects/GameObject.h"

class Boss : public GameObject {
public:
    static constexpr const char* kTypeName = "Boss";

    // Every boss class answers for the base too.
    bool Is(int32_t type) override { return type == typeNumber || type == TypeId<Boss>(); }
    bool IsDead() override { return health <= 0; }

    int32_t dmg = 2;
    bool superSpiky = false;
    int32_t masterBehaviorId = -1;  // the phase: 1 awake, 3 fighting
    int32_t health = 0;

protected:
    Boss() = default;
};
