// The pooled classes of the enemies but the blobs.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/monsters/Arapaima.h"
#include "game/actors/monsters/Caterpilar.h"
#include "game/actors/monsters/CopterBot.h"
#include "game/actors/monsters/DashBird.h"
#include "game/actors/monsters/HeavyRanged.h"
#include "game/actors/monsters/LuaMonster.h"
#include "game/actors/monsters/MeleeBot.h"
#include "game/actors/monsters/NastyEye.h"
#include "game/actors/monsters/PyroBot.h"
#include "game/actors/monsters/Ranged.h"
#include "game/actors/monsters/RotateTurret.h"
#include "game/actors/monsters/StillBomber.h"
#include "game/actors/monsters/Succinator.h"
#include "game/actors/monsters/Turret.h"

// The map's creature names form a separate table in ActorFactories: "ranged", "melee",
// "ranged-still" and "pyro", with both "heavy1" and "heavywall" making HeavyRanged. Here each
// class is entered under its kTypeName instead.
void RegisterMonstersPoolClasses(PoolClassRegistry& registry) {
    EnterPoolClass<Ranged>(registry);
    EnterPoolClass<StillRanged>(registry);
    EnterPoolClass<MeleeBot>(registry);
    EnterPoolClass<PyroBot>(registry);
    EnterPoolClass<HeavyRanged>(registry);
    EnterPoolClass<StillBomber>(registry);
    EnterPoolClass<LuaMonster>(registry);
    EnterPoolClass<Turret>(registry);
    EnterPoolClass<CopterBot>(registry);
    EnterPoolClass<CopterDork>(registry);
    EnterPoolClass<DashBird>(registry);
    EnterPoolClass<Caterpilar>(registry);
    EnterPoolClass<Arapaima>(registry);
    EnterPoolClass<NastyEye>(registry);
    EnterPoolClass<RotateTurret>(registry);
    EnterPoolClass<Succinator>(registry);
}
