#include "game/flow/LuaGameState.h"

#include "engine/camera/Camera.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/input/InputManager.h"
#include "engine/log/Console.h"
#include "objects/LuaObject.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/ScriptHandles.h"
#include "script/runtime/LuaCaller.h"

namespace {
// The size of the boxes the camera keeps its target in.
constexpr int kFollowBox = 64;
}  // namespace

LuaGameState::LuaGameState() : registryKey(StateIdentity(Game::GetCurrentState())) {}

LuaGameState::~LuaGameState() {
    tarn::script::ForgetScriptObject(this);
}

template <typename... Args>
void LuaGameState::Callback(const char* name, const Args&... args) {
    CallFromFieldIn(static_cast<lua_Number>(registryKey), name, this, args...);
}

void LuaGameState::Update(float dt) {
    // The window is to close: the state ends, so its script hears of it in
    // "OnFinish", and the state below answers the request in turn.
    if (InputManager::GetInstance().quitRequested) {
        finished = true;
        return;
    }
    Callback("OnUpdate", dt);
    finished = canClose;
    StateObjects& objects = ObjectsOf(*this);
    objects.poolManager.UpdateAll(dt);
    objects.depthMap.clear();
    objects.poolManager.CollectVisible(objects.depthMap);
    // By index: an item may add another while it runs.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->on)
            items[i]->Update(dt);
}

void LuaGameState::Render() {
    Callback("OnRender");
    for (auto& [key, drawn] : ObjectsOf(*this).depthMap)
        for (GameObject* object : drawn)
            object->Render();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->on)
            items[i]->Render();
}

void LuaGameState::Begin() {
    ObjectsOf(*this).poolManager.AddPool<LuaObject>(kObjectCapacity);
    const GenericPoint<int> size = ConfigManager::GetInstance().GetLogicalSize();
    Camera::GetInstance().Initiate(kFollowBox, kFollowBox,
                                   {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
    Callback("OnBegin");
}

void LuaGameState::Finish() {
    Callback("OnFinish");
}

void LuaGameState::Pause(GenericState*) {
    Callback("OnPause");
}

void LuaGameState::Resume(GenericState*) {
    Callback("OnResume");
}

bool LuaGameState::Setup() {
    // Queued twice, the state would stand on the stack twice and be deleted
    // twice.
    if (setUp) {
        PrintTagged("LuaGameState::Setup", "[Warning]The state was set up already; ignored");
        return false;
    }
    setUp = true;
    Game::Engine().PushState(this);
    registryKey = StateIdentity(this);
    return true;
}

void LuaGameState::AddItem(std::unique_ptr<StateItem> item) {
    if (item)
        items.push_back(std::move(item));
}
