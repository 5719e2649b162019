/*
 * Enters makers in the creature table, one per map name, each building its monster at the given
 * position through MakeInCurrentState and passing on only the numbers its class takes. "turret"
 * and "turret1" differ only in the two numbers given to Turret, "wallie" passes the first map
 * number and "lava-fish" both. The four wind-mouth names share one maker, filled from kMouths.
 */
#include "game/flow/map/EnemyMakers.h"

#include "game/actors/monsters/Arapaima.h"
#include "game/actors/monsters/Caterpilar.h"
#include "game/actors/monsters/CopterBot.h"
#include "game/actors/monsters/DashBird.h"
#include "game/actors/monsters/NastyEye.h"
#include "game/actors/monsters/RotateTurret.h"
#include "game/actors/monsters/Succinator.h"
#include "game/actors/monsters/Turret.h"
#include "game/flow/map/ActorFactories.h"

namespace {

// The four wind mouths: facing, blowing, and their class number.
struct MouthName {
    const char* name;
    bool left;
    bool spits;
    int32_t classNumber;
};

// Each entry becomes one table key, so its name must be unique here.
constexpr MouthName kMouths[] = {
    {"engole-left", true, false, 16},
    {"cospe-left", true, true, 17},
    {"engole-right", false, false, 18},
    {"cospe-right", false, true, 19},
};

}  // namespace

// Assigning through the table replaces any maker already entered under the same name; names not
// listed here are left as they were.
void AddEnemyMakers(ActorMakers& makers) {
    auto& table = makers.creatures;
    table["turret"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(Turret(x, y, 0, 5));
    };
    table["turret1"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(Turret(x, y, 1, 6));
    };
    table["copter"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(CopterBot(x, y));
    };
    table["dashbird"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(DashBird(x, y));
    };
    table["caterpilar"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(Caterpilar(x, y));
    };
    table["wallie"] = [](float x, float y, int32_t s0, int32_t) -> GameObject* {
        return MakeInCurrentState(RotateTurret(x, y, s0));
    };
    table["bulleteye"] = [](float x, float y, int32_t, int32_t) -> GameObject* {
        return MakeInCurrentState(NastyEye(x, y));
    };
    table["lava-fish"] = [](float x, float y, int32_t s0, int32_t s1) -> GameObject* {
        return MakeInCurrentState(Arapaima(x, y, s0, s1));
    };
    for (const MouthName& mouth : kMouths)
        table[mouth.name] = [mouth](float x, float y, int32_t, int32_t) -> GameObject* {
            return MakeInCurrentState(Succinator(x, y, mouth.left, mouth.spits, mouth.classNumber));
        };
}
