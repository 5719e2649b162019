#include "script/runtime/LuaScriptHost.h"

#include "engine/core/Game.h"
#include "engine/core/ScriptHost.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaInterface.h"

namespace {

class LuaScriptHost final : public ScriptHost {
public:
    void Startup() override { LuaInterface::GetInstance().Startup(); }
    void Close() override { LuaInterface::GetInstance().Close(); }
    void RunUpdateEvents(float dt) override { EventScheduler::GetInstance().RunUpdateEvents(dt); }
    void RunRenderEvents() override { EventScheduler::GetInstance().RunRenderEvents(); }
    void StatePushed(const GenericState* state, const GenericState* top) override {
        RunLuaGlobal("MakeState", StateIdentity(state), StateIdentity(top));
    }
    void StatePopped(const GenericState* state) override { RunLuaGlobal("ClearInstances", StateIdentity(state)); }
};

}  // namespace

void InstallLuaScriptHost() {
    static LuaScriptHost host;
    SetScriptHost(&host);
    // Made before the engine registers its exit-time clean-up, which closes
    // Lua through it: the run-time destroys it only after that has run.
    LuaInterface::GetInstance();
}
