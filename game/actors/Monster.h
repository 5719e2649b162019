#pragma once
// The base of every enemy that is not a boss. These are the fields every
// enemy shares that the hero's rules read: how much a touch hurts, whether
// the sword harms it, whether it carries a hero standing against it, and
// the row of its death fragments (row 3 marks a heavy enemy the hero
// bounces off).
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "objects/GameObject.h"

class Monster : public GameObject {
public:
    static constexpr const char* kTypeName = "Monster";
    static constexpr int32_t kHeavyRow = 3;

    // Every enemy class answers for the base too.
    bool Is(int32_t type) override { return type == typeNumber || type == TypeId<Monster>(); }
    bool IsDead() override { return health <= 0; }

    int32_t deadMobRow = 0;
    bool immune = false;          // the sword leaves it unharmed
    bool haveDrag = false;        // a solid one carries a hero touching it
    GenericPoint<float> lastStep; // its displacement in the last walking move
    int32_t dmg = 1;              // what touching a spiky one costs the hero
    bool spiky = false;
    bool canBeDamaged = true;     // the hero's thrown stars may hit it
    int32_t health = 0;

protected:
    Monster() = default;
};
