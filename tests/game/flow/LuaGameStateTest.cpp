// The script-driven state on the engine's stack: its callbacks through the
// table scripts keep for it in __REFS, the frames they come in, its pools,
// camera and items.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "game/flow/LuaGameState.h"
#include "objects/LuaObject.h"
#include "objects/pool/StateObjects.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

std::string Key(const void* object) {
    return std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(object)));
}

// The table under __REFS[registry][object]: each callback writes the label
// and its name into the global list "calls"; OnUpdate keeps its dt.
void BookRecorder(ScriptHarness& lua, const std::string& registry, const void* object, const std::string& label) {
    lua.Run("calls = calls or {}\n"
            "local function record(name)\n"
            "  return function(self, dt)\n"
            "    calls[#calls + 1] = '" + label + "' .. name\n"
            "    if name == 'OnUpdate' then lastDt = dt end\n"
            "  end\n"
            "end\n"
            "__REFS[" + registry + "] = __REFS[" + registry + "] or {}\n"
            "__REFS[" + registry + "][" + Key(object) + "] = {\n"
            "  OnBegin = record('OnBegin'), OnUpdate = record('OnUpdate'), OnRender = record('OnRender'),\n"
            "  OnPause = record('OnPause'), OnResume = record('OnResume'), OnFinish = record('OnFinish'),\n"
            "}\n");
}

// The calls recorded since the last look.
std::string TakeCalls(ScriptHarness& lua) {
    const std::string calls = lua.Text("table.concat(calls, ' ')");
    lua.Run("calls = {}");
    return calls;
}

struct CountingItem : StateItem {
    CountingItem(std::string& log, const char* name) : log(log), name(name) {}
    ~CountingItem() override { log += std::string(name) + ".~ "; }
    void Update(float) override { log += std::string(name) + ".Update "; }
    void Render() override { log += std::string(name) + ".Render "; }
    std::string& log;
    const char* name;
};

// A base state on the stack, begun, for the script state to come over.
RecordingState* EnterBase(ScriptHarness& lua) {
    RecordingState* base = lua.engine.Make("base");
    Game::Engine().PushState(base);
    lua.engine.Steps(2);
    return base;
}

// A script state made over the base, its recorder booked, set up and begun.
LuaGameState* EnterScriptState(ScriptHarness& lua, RecordingState* base) {
    auto* state = new LuaGameState();
    BookRecorder(lua, Key(base), state, "");
    EXPECT_TRUE(state->Setup());
    lua.engine.Steps(2);
    TakeCalls(lua);
    return state;
}

}  // namespace

TEST(LuaGameState, CallbacksFollowTheFramesOfTheStack) {
    ScriptHarness lua("", kStartScreen);
    RecordingState* base = EnterBase(lua);
    auto* state = new LuaGameState();
    // Until Setup its table is looked up under the state it was made in.
    EXPECT_EQ(state->registryKey, StateIdentity(base));
    BookRecorder(lua, Key(base), state, "");
    ASSERT_TRUE(state->Setup());
    EXPECT_EQ(state->registryKey, StateIdentity(state));
    // MakeState gave the state a registry of its own, with its table in it.
    EXPECT_EQ(lua.Text("tostring(__REFS[" + Key(state) + "][" + Key(state) + "] == __REFS[" + Key(base) + "][" +
                       Key(state) + "])"),
              "true");

    EXPECT_EQ(lua.engine.Steps(1), (Journal{"base.Pause(?)"}));
    EXPECT_EQ(TakeCalls(lua), "");
    lua.engine.Steps(1);
    EXPECT_EQ(TakeCalls(lua), "OnBegin");
    // The pool for scripts' objects and the camera over the screen are
    // there before OnBegin runs.
    const auto& entries = ObjectsOf(*state).poolManager.GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type(), TypeId<LuaObject>());
    const GenericRect<float> view = Camera::GetInstance().view;
    EXPECT_EQ((std::vector<float>{view.x, view.y, view.w, view.h}), (std::vector<float>{0, 0, 160, 144}));

    lua.engine.Steps(2);
    EXPECT_EQ(TakeCalls(lua), "OnUpdate OnRender OnUpdate OnRender");
    EXPECT_FLOAT_EQ(static_cast<float>(lua.Number("lastDt")), Game::Engine().GetDeltaTime());

    // Another state over it, and gone again.
    RecordingState* over = lua.engine.Make("over");
    Game::Engine().PushState(over);
    lua.engine.Steps(3);
    EXPECT_EQ(TakeCalls(lua), "OnPause");
    over->finished = true;
    EXPECT_EQ(lua.engine.Steps(1), (Journal{"over.Finish", "over.~"}));
    EXPECT_EQ(TakeCalls(lua), "OnResume");
    lua.engine.Steps(1);
    EXPECT_EQ(TakeCalls(lua), "OnUpdate OnRender");

    // canClose finishes it in the next update, which draws nothing; the
    // next frame takes it off.
    state->canClose = true;
    lua.engine.Steps(1);
    EXPECT_TRUE(state->finished);
    EXPECT_EQ(TakeCalls(lua), "OnUpdate");
    EXPECT_EQ(lua.engine.Steps(1), (Journal{"base.Resume(?)"}));
    EXPECT_EQ(TakeCalls(lua), "OnFinish");
    EXPECT_EQ(Game::GetCurrentState(), base);
}

TEST(LuaGameState, MissingCallbacksAndFailingOnesLeaveTheFrameGoing) {
    ScriptHarness lua("", kStartScreen);
    RecordingState* base = EnterBase(lua);
    auto* state = new LuaGameState();
    lua.Run("function brokenUpdate() error('broken' .. ' update') end");
    lua.Run("__REFS[" + Key(base) + "][" + Key(state) + "] = {OnUpdate = brokenUpdate}");
    state->Setup();
    LogCapture log;
    lua.engine.Steps(4);
    const std::string text = log.Take();
    EXPECT_EQ(CountOf(text, "broken update"), 2u) << text;
    EXPECT_EQ(state->GetFrameCounter(), 3u);
    // Nothing left on the Lua stack by the callbacks.
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(LuaGameState, ASecondSetupIsIgnored) {
    ScriptHarness lua("", kStartScreen);
    EnterBase(lua);
    auto* state = new LuaGameState();
    ASSERT_TRUE(state->Setup());
    EXPECT_TRUE(state->IsSetUp());
    LogCapture log;
    EXPECT_FALSE(state->Setup());
    EXPECT_NE(log.Take().find("[LuaGameState::Setup] [Warning]The state was set up already; ignored"), std::string::npos);
    EXPECT_EQ(Game::Engine().GetPending().size(), 1u);
    EXPECT_EQ(state->registryKey, StateIdentity(state));
}

TEST(LuaGameState, ObjectsDrawUnderEveryKeyThenTheItemsThatAreOn) {
    ScriptHarness lua("", kStartScreen);
    RecordingState* base = EnterBase(lua);
    LuaGameState* state = EnterScriptState(lua, base);
    std::string items;
    state->AddItem(std::make_unique<CountingItem>(items, "on"));
    auto off = std::make_unique<CountingItem>(items, "off");
    off->on = false;
    state->AddItem(std::move(off));
    state->AddItem(nullptr);
    ASSERT_EQ(state->GetItems().size(), 2u);

    // Keys a level keeps for itself are drawn here too; 0 draws by y.
    PoolManager& pools = ObjectsOf(*state).poolManager;
    for (const auto& [perspective, y] : {std::pair{99999, 0}, std::pair{-1000, 0}, std::pair{0, 50}}) {
        LuaObject prototype;
        prototype.active = true;
        prototype.forceRender = true;
        prototype.forceUpdate = true;
        prototype.perspective = perspective;
        prototype.box.y = static_cast<float>(y);
        GameObject* made = pools.Create<LuaObject>(prototype);
        ASSERT_NE(made, nullptr);
        BookRecorder(lua, Key(state), made, std::to_string(perspective) + ":");
    }
    lua.engine.Steps(1);
    EXPECT_EQ(TakeCalls(lua),
              "OnUpdate 99999:OnUpdate -1000:OnUpdate 0:OnUpdate OnRender -1000:OnRender 0:OnRender 99999:OnRender");
    EXPECT_EQ(items, "on.Update on.Render ");
    const DepthMap& map = ObjectsOf(*state).depthMap;
    EXPECT_EQ(map.count(-1000) + map.count(50) + map.count(99999), 3u);

    // The items go with the state.
    items.clear();
    state->canClose = true;
    lua.engine.Steps(2);
    EXPECT_EQ(items, "on.Update on.~ off.~ ");
}
