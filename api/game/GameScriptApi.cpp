/*
 * Registers the game's script tables and classes in the shared Lua state when the game's start-up
 * hook runs. InstallGameOnLoadApi hands RegisterGameScriptApi to GameBehavior, which calls it
 * later. Each global table is created just before its functions or constants are entered into it
 * by name.
 */
#include "api/game/GameApiBindings.h"
#include "api/game/GameRegistrars.h"
#include "game/flow/GameBehavior.h"
#include "script/binding/Registration.h"

namespace {

// The game's nine virtual buttons, by the numbers the g_controls functions
// take, in the order they are entered.
constexpr struct {
    const char* name;
    int32_t value;
} kKeyConstants[] = {
    {"TE_KEY_A", 4},     {"TE_KEY_B", 8},     {"TE_KEY_DOWN", 1},   {"TE_KEY_LEFT", 2}, {"TE_KEY_UP", 0},
    {"TE_KEY_RIGHT", 3}, {"TE_KEY_PAUSE", 6}, {"TE_KEY_SELECT", 7}, {"TE_KEY_X", 5},
};

}  // namespace

void RegisterGameScriptApi() {
    // Without a shared Lua state, nothing at all is registered.
    if (!SharedLuaState())
        return;
    RegisterPlainGlobals();
    RegisterQuickTimeEventBlockClass();
    RegisterMovingBlockClass();
    RegisterLuaPlayerClass();
    RegisterLuaBossClass();
    CreateGlobalTable("g_map");
    RegisterMapFunctions();
    CreateGlobalTable("g_level");
    RegisterLevelFunctions();
    CreateGlobalTable("g_maker");
    RegisterMakerFunctions();
    CreateGlobalTable("g_engine");
    RegisterLocaleFunctions();
    CreateGlobalTable("g_controls");
    // Entries are read in array order, so the constants reach g_controls before its functions do.
    for (const auto& key : kKeyConstants)
        RegisterTableConstant("g_controls", key.name, key.value);
    RegisterControlsFunctions();
    CreateGlobalTable("g_player");
    RegisterPlayerFunctions();
    RegisterCameraAdditions();
    RegisterLuaMonsterBindings();
}

void InstallGameOnLoadApi() {
    GameBehavior::SetScriptApiRegistrar(RegisterGameScriptApi);
}
