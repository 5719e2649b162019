// The pooled classes of the blocks.
#include "game/flow/level/PoolClassFamilies.h"

#include "game/actors/blocks/BrittleBlock.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/blocks/ConveyourBelt.h"
#include "game/actors/blocks/DeathBlock.h"
#include "game/actors/blocks/FadingBlock.h"
#include "game/actors/blocks/MovingBlock.h"
#include "game/actors/blocks/PistonBlock.h"
#include "game/actors/blocks/PlataformBlock.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/actors/blocks/SlipperyBlock.h"

// Every block class is entered under its kTypeName.
void RegisterBlocksPoolClasses(PoolClassRegistry& registry) {
    EnterPoolClass<CollisionBlock>(registry);
    EnterPoolClass<FadingBlock>(registry);
    EnterPoolClass<MovingBlock>(registry);
    EnterPoolClass<ConveyourBelt>(registry);
    EnterPoolClass<BrittleBlock>(registry);
    EnterPoolClass<PlataformBlock>(registry);
    EnterPoolClass<PistonBlock>(registry);
    EnterPoolClass<SlipperyBlock>(registry);
    // DeathBlock is entered with the blocks, yet InstanceListOf puts its name with the creatures;
    // the family that enters a class does not decide its pool list.
    EnterPoolClass<DeathBlock>(registry);
    EnterPoolClass<QuickTimeEventBlock>(registry);
}
