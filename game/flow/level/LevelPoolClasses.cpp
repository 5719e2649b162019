#include "game/flow/level/LevelPoolClasses.h"

#include "game/actors/Player.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "objects/pool/PoolClassRegistry.h"

void RegisterLevelPoolClasses() {
    static const bool registered = [] {
        PoolClassRegistry& registry = PoolClassRegistry::GetInstance();
        registry.Add<Player>(Player::kTypeName);
        registry.Add<EmptyBoss>(EmptyBoss::kTypeName);
        return true;
    }();
    (void)registered;
}
