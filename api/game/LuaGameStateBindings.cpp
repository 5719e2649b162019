#include "api/engine/ClassBindings.h"
#include "api/game/LuaStartBindings.h"
#include "engine/core/Game.h"
#include "game/flow/LuaGameState.h"
#include "script/binding/Registration.h"

namespace {

// LuaGameState(): a new script state whose callbacks are looked up under
// the running state until Setup. It is the script's until Setup hands it to
// the state stack: one that is never set up goes with its last table (or
// when Lua closes). Without a running state there is nowhere to keep its
// table: nil.
LuaGameState* MakeLuaGameState(lua_State*) {
    static const std::string name = "LuaGameState";
    PointCurrentFunctionName(name);
    if (!Game::GetCurrentState()) {
        tarn::api::WarnNoState("LuaGameState", "no state made");
        return nullptr;
    }
    return tarn::api::NewOwned<LuaGameState>();
}

// Queues the state; the stack owns it from the moment it joins the queue,
// and no release from the script side deletes it. The queuing itself runs
// scripts (MakeState, and any finalizer the collector runs meanwhile), and
// a destroy there must find the state the stack's already: Setup still
// uses it afterwards, and so does the queue. A state set up before is the
// stack's already.
void SetupState(LuaGameState* state) {
    MasterGC<LuaGameState>::Disown(state);
    state->Setup();
}

}  // namespace

void RegisterLuaGameStateClass() {
    const std::string name = "LuaGameState";
    RegisterClass<LuaGameState>(name, MakeLuaGameState);
    RegisterGameMethod<LuaGameState>(name, "Setup", SetupState);
    RegisterField<LuaGameState>("canClose", &LuaGameState::canClose);
}
