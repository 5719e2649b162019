#pragma once
// A state with a LuaObject pool that runs its pools the way a level does:
// each update walks the pools and fills the depth map, each render draws
// what the map holds.
#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "objects/LuaObject.h"
#include "tests/script/ScriptHarness.h"
#include "tests/objects/PoolRunState.h"

namespace tarn::test {

class PoolState : public PoolRunState {
public:
    explicit PoolState(int capacity) { poolManager.AddPool<LuaObject>(capacity); }

    LuaObject* Slot(int index) { return static_cast<LuaObject*>(poolManager.GetEntries()[0].get(index)); }
};

// Puts the state on the stack and runs its first frame; the camera's zones
// take in the whole level.
inline void Enter(ScriptHarness& lua, GenericState* state) {
    Camera::GetInstance().updateZone = {-100000, -100000, 200000, 200000};
    Camera::GetInstance().renderZone = {-100000, -100000, 200000, 200000};
    Game::Engine().PushState(state);
    lua.engine.Steps(2);
}

// The state's table in __REFS, as a Lua expression.
inline std::string Refs(const GenericState* state) {
    return "__REFS[" + std::to_string(StateIdentity(state)) + "]";
}

}  // namespace tarn::test
