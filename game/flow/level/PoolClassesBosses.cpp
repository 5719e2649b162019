// The pooled classes of the bosses.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "game/actors/bosses/LuaBoss.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/bosses/Rival.h"
#include "game/actors/bosses/ThunderDurr.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/actors/bosses/TitanHand.h"
#include "game/actors/bosses/Wolfang.h"

// The bosses named in BossTable's pool rows (MoleNinja, Wolfang, ThunderDurr, FlamingFlamingo,
// Rival and BlastVezi) are all entered here.
void RegisterBossesPoolClasses(PoolClassRegistry& registry) {
    // EmptyBoss is the class CreateBoss falls back to when no script makes a boss and none is
    // active.
    EnterPoolClass<EmptyBoss>(registry);
    EnterPoolClass<Wolfang>(registry);
    EnterPoolClass<BlastVezi>(registry);
    EnterPoolClass<MoleNinja>(registry);
    EnterPoolClass<FlamingFlamingo>(registry);
    EnterPoolClass<ThunderDurr>(registry);
    EnterPoolClass<Rival>(registry);
    EnterPoolClass<LuaBoss>(registry);
    EnterPoolClass<TitanBot>(registry);
    EnterPoolClass<TitanHand>(registry);
}
