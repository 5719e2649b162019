#include "api/game/GameApiBindings.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/flow/map/ActorFactories.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

// g_maker makes blocks, shots, enemies and bosses: its functions come with
// those classes.
void RegisterMakerFunctions() {
    RegisterTableFunction("g_maker", "TitanBot", [](int32_t x, int32_t y) -> GameObject* {
        return MakeInCurrentState(TitanBot(static_cast<float>(x), static_cast<float>(y)));
    });
}
