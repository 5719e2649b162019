#include "game/flow/level/LevelPoolClasses.h"

#include "game/actors/LuaPlayer.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerRider.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/projectiles/Shuriken.h"
#include "objects/pool/PoolClassRegistry.h"

void RegisterLevelPoolClasses() {
    static const bool registered = [] {
        PoolClassRegistry& registry = PoolClassRegistry::GetInstance();
        registry.Add<Player>(Player::kTypeName);
        registry.Add<PlayerRider>(PlayerRider::kTypeName);
        registry.Add<LuaPlayer>(LuaPlayer::kTypeName);
        registry.Add<Shuriken>(Shuriken::kTypeName);
        registry.Add<EmptyBoss>(EmptyBoss::kTypeName);
        return true;
    }();
    (void)registered;
}
