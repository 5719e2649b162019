// The pooled classes of the heroes.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/BikePlayer.h"
#include "game/actors/DogRobot.h"
#include "game/actors/LuaPlayer.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerRider.h"

void RegisterHeroesPoolClasses(PoolClassRegistry& registry) {
    EnterPoolClass<Player>(registry);
    EnterPoolClass<PlayerRider>(registry);
    EnterPoolClass<LuaPlayer>(registry);
    EnterPoolClass<BikePlayer>(registry);
    EnterPoolClass<DogRobot>(registry);
}
