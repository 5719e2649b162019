/*
 * Fills the pool class registry from the six family files; the static's initializer runs only on
 * the first call, so later calls add nothing.
 */
#include "game/flow/level/LevelPoolClasses.h"

#include "game/flow/level/PoolClassFamilies.h"

void RegisterLevelPoolClasses() {
    static const bool registered = [] {
        PoolClassRegistry& registry = PoolClassRegistry::GetInstance();
        RegisterHeroesPoolClasses(registry);
        RegisterBlocksPoolClasses(registry);
        RegisterBossesPoolClasses(registry);
        RegisterMonstersPoolClasses(registry);
        RegisterBlobsPoolClasses(registry);
        RegisterProjectilesPoolClasses(registry);
        return true;
    }();
    (void)registered;
}
