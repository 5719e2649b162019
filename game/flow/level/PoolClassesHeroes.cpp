// The pooled classes of the heroes.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/heroes/BikePlayer.h"
#include "game/actors/heroes/DogRobot.h"
#include "game/actors/heroes/LuaPlayer.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/heroes/PlayerRider.h"

void RegisterHeroesPoolClasses(PoolClassRegistry& registry) {
    // Player and PlayerRider are also built directly for player ids 1 and 2 by DefaultActorMakers.
    EnterPoolClass<Player>(registry);
    EnterPoolClass<PlayerRider>(registry);
    EnterPoolClass<LuaPlayer>(registry);
    EnterPoolClass<BikePlayer>(registry);
    EnterPoolClass<DogRobot>(registry);
}
