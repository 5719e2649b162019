#pragma once
// The game's pooled classes in families: each family is entered from a file
// of its own, so that a change to one family's classes rebuilds only that
// file, and the families build side by side.
#include "objects/pool/PoolClassRegistry.h"

template <typename T>
void EnterPoolClass(PoolClassRegistry& registry) {
    registry.Add<T>(T::kTypeName);
}

void RegisterHeroesPoolClasses(PoolClassRegistry& registry);
void RegisterBlocksPoolClasses(PoolClassRegistry& registry);
void RegisterBossesPoolClasses(PoolClassRegistry& registry);
void RegisterMonstersPoolClasses(PoolClassRegistry& registry);
void RegisterBlobsPoolClasses(PoolClassRegistry& registry);
void RegisterProjectilesPoolClasses(PoolClassRegistry& registry);
