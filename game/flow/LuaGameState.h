#pragma once
// A state of the stack whose behaviour is written in Lua: a menu, a cut
// scene, an interlude. Each operation calls the function of its name on the
// state's own table ("OnBegin", "OnUpdate", "OnRender", "OnPause",
// "OnResume", "OnFinish"); the answers are not used and a missing function
// is simply not called. Like a level it has object pools (a LuaObject pool
// from its first frame), depth-ordered drawing and the camera.
//
// Scripts make one with LuaGameState() and queue it with its Setup; it ends
// itself in the update in which its "canClose" is set, and in the first
// update after the window was asked to close ("OnFinish" tells the script).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GenericState.h"

// Something a script state owns besides its pools: updated and drawn after
// the pooled objects while it is switched on, deleted with the state.
class StateItem {
public:
    virtual ~StateItem() = default;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;

    bool on = true;
};

class LuaGameState : public GenericState {
public:
    static constexpr const char* kTypeName = "LuaGameState";
    // The capacity of the LuaObject pool every script state makes.
    static constexpr int kObjectCapacity = 1500;

    // Its callbacks are looked up under the state on top of the stack now,
    // where scripts keep the table they made for it, until Setup.
    LuaGameState();
    // Tables scripts still hold of the state reach nothing from here on.
    ~LuaGameState() override;

    // "OnUpdate" with dt; finished = canClose; the pools update and the
    // depth map is refilled; the switched-on items update.
    void Update(float dt) override;
    // "OnRender"; the depth map's objects under every key, in key order;
    // the switched-on items.
    void Render() override;
    // The LuaObject pool and the camera over the logical screen, then
    // "OnBegin".
    void Begin() override;
    void Finish() override;
    void Pause(GenericState* next) override;
    void Resume(GenericState* popped) override;

    // Queues the state on the game's stack, which owns it from then on, and
    // makes its own registry table the one its callbacks are looked up in.
    // A state queued before stays where it is: false, after a warning.
    bool Setup();
    bool IsSetUp() const { return setUp; }

    // The state takes the item over.
    void AddItem(std::unique_ptr<StateItem> item);
    const std::vector<std::unique_ptr<StateItem>>& GetItems() const { return items; }

    // Set by the script; copied into the finished flag after each "OnUpdate".
    bool canClose = false;
    // The state key under which the callbacks find the state's table.
    int64_t registryKey = 0;

private:
    template <typename... Args>
    void Callback(const char* name, const Args&... args);

    std::vector<std::unique_ptr<StateItem>> items;
    bool setUp = false;
};
