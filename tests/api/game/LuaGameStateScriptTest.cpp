// LuaGameState from scripts: the constructor and who owns the state, a
// menu's frames through its callbacks, tables that outlive the state, and
// g_state while a state runs and while none does.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Game.h"
#include "game/flow/LuaGameState.h"
#include "objects/LuaObject.h"
#include "tests/api/engine/PoolState.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// Counts deletions reported to CountDeletion. A test zeroes it after installing the listener, so
// it counts only that test's own deletions.
int deletedStates = 0;
void CountDeletion(const GenericState*) {
    ++deletedStates;
}

// A state that keeps the words its Signal was given.
class SignalledState : public RecordingState {
public:
    explicit SignalledState(Journal& journal) : RecordingState("signalled", journal) {}
    // Stores the four words as given and counts the call. The false it returns is what
    // g_state.Signal hands back to the script.
    bool Signal(int32_t a, int32_t b, int32_t c, int32_t d) override {
        words = {a, b, c, d};
        ++signals;
        return false;
    }
    std::array<int32_t, 4> words{};
    int signals = 0;
};

// The table's id field holds the native object's address as a number, so converting it back gives
// the LuaGameState behind the table.
LuaGameState* StateOf(ScriptHarness& lua, const std::string& table) {
    return reinterpret_cast<LuaGameState*>(static_cast<intptr_t>(lua.Number(table + ".id")));
}

}  // namespace

TEST(LuaGameStateScript, ConstructorNeedsARunningStateAndKeepsTheTableThere) {
    ScriptHarness lua;
    {
        LogCapture log;
        // With no state running, the constructor logs a warning and returns nil instead of making
        // a state.
        EXPECT_EQ(lua.Text("tostring(LuaGameState())"), "nil");
        EXPECT_NE(log.Take().find("[LuaGameState] [Warning]No state is running; no state made"), std::string::npos);
    }
    RecordingState* base = lua.engine.Make("base");
    Enter(lua, base);
    // The arguments have no effect here. The table is booked in the running state's registry under
    // its id.
    lua.Run("menu = LuaGameState('ignored', 2)");
    EXPECT_EQ(lua.Text("menu.type .. tostring(getmetatable(menu) == LuaGameState)"), "class LuaGameStatetrue");
    EXPECT_EQ(lua.Text("tostring(" + Refs(base) + "[menu.id] == menu)"), "true");
    EXPECT_EQ(lua.Text("tostring(menu.data.canClose) .. tostring(menu.data.other)"), "falsenil");
    LuaGameState* state = StateOf(lua, "menu");
    // The native state keeps the identity of the state whose registry holds its table.
    EXPECT_EQ(state->registryKey, StateIdentity(base));
    // The script's until Setup, the stack's after.
    EXPECT_TRUE(MasterGC<LuaGameState>::EntryOf(state).owned);
    lua.Run("menu:Setup()");
    EXPECT_FALSE(MasterGC<LuaGameState>::EntryOf(state).owned);
    // Setup queues the state as pending rather than entering it at once. It joins the stack on a
    // later step.
    EXPECT_EQ(Game::Engine().GetPending().back(), state);
    // Both destroy and __gc sit on the class table itself, so rawget finds them without going
    // through a metatable.
    EXPECT_EQ(lua.Text("tostring(rawget(LuaGameState, 'destroy') ~= nil and rawget(LuaGameState, '__gc') ~= nil)"),
              "true");
}

TEST(LuaGameStateScript, AMenuBeginsUpdatesDrawsPausesResumesAndCloses) {
    ScriptHarness lua("", kStartScreen);
    RecordingState* base = lua.engine.Make("base");
    Enter(lua, base);
    lua.Run(R"(
        calls = {}
        local function note(text) calls[#calls + 1] = text end
        menu = LuaGameState()
        function menu:OnBegin() note('begin' .. g_state.GetTicks()); LuaObject(1, 1) end
        function menu:OnUpdate(dt)
          note('update' .. g_state.GetTicks())
          if closeNow then self.data.canClose = true end
        end
        function menu:OnRender() note('render') end
        function menu:OnPause() note('pause') end
        function menu:OnResume() note('resume') end
        function menu:OnFinish() note('finish') end
        menu:Setup()
    )");
    // Reads the recorded callbacks and clears them, so each check sees only the calls made since
    // the previous one.
    auto calls = [&] {
        const std::string text = lua.Text("table.concat(calls, ' ')");
        lua.Run("calls = {}");
        return text;
    };
    LuaGameState* state = StateOf(lua, "menu");
    // Of four steps, three reach callbacks: OnBegin on tick 1, then an update and a render on
    // ticks 2 and 3. GetTicks reads the running state's frame counter.
    lua.engine.Steps(4);
    EXPECT_EQ(calls(), "begin1 update2 render update3 render");
    // Its objects live in its own pool.
    EXPECT_EQ(lua.Number("#g_state.GetObjectFromPool(-1)"), 1);

    RecordingState* over = lua.engine.Make("over");
    Game::Engine().PushState(over);
    // While another state is on top, the menu hears only OnPause: it gets no update and no render
    // in those two steps.
    lua.engine.Steps(2);
    EXPECT_EQ(calls(), "pause");
    over->finished = true;
    lua.engine.Steps(2);
    // The tick goes from 3 to 4, so the frames spent paused did not advance the menu's counter.
    EXPECT_EQ(calls(), "resume update4 render");

    // Set in OnUpdate: finished in that update, nothing drawn, off the
    // stack in the next frame.
    lua.Run("closeNow = true");
    lua.engine.Steps(1);
    EXPECT_EQ(calls(), "update5");
    // The native flag is set within that same step, which is why no render follows update5.
    EXPECT_TRUE(state->finished);
    // The next step takes the menu off the stack: base hears Resume and the menu's OnFinish runs.
    EXPECT_EQ(lua.engine.Steps(1), (Journal{"base.Resume(?)"}));
    EXPECT_EQ(calls(), "finish");
    EXPECT_EQ(Game::GetCurrentState(), base);
    // The table stays in the registry it was made in, and reaches nothing.
    EXPECT_EQ(lua.Text("tostring(" + Refs(base) + "[menu.id] == menu)"), "true");
    LogCapture log;
    // The native object is gone. Method calls through the table fail with the null self error,
    // data fields read nil, and writes only log.
    EXPECT_EQ(TryRun(lua.L(), "menu:Setup()"), "[LUA]Could not call function because self reference is a nullpointer.");
    EXPECT_EQ(lua.Text("tostring(menu.data.canClose)"), "nil");
    lua.Run("menu.data.canClose = true");
    ExpectNullFieldLines(log.Take(), "LuaGameState,bool>", "canClose");
}

TEST(LuaGameStateScript, ASecondSetupIsIgnoredWithAWarning) {
    ScriptHarness lua;
    Enter(lua, lua.engine.Make("base"));
    lua.Run("menu = LuaGameState(); menu:Setup()");
    LogCapture log;
    lua.Run("menu:Setup()");
    EXPECT_NE(log.Take().find("[Warning]The state was set up already; ignored"), std::string::npos);
    // The second call neither queues the state again nor replaces it. There is one pending entry,
    // and after three steps the stack holds just base and the menu.
    EXPECT_EQ(Game::Engine().GetPending().size(), 1u);
    lua.engine.Steps(3);
    EXPECT_EQ(Game::Engine().GetStack().size(), 2u);
}

TEST(LuaGameStateScript, AStateNeverSetUpGoesWithItsLastTable) {
    ScriptHarness lua;
    Enter(lua, lua.engine.Make("base"));
    SetStateDeletionListener(CountDeletion);
    deletedStates = 0;
    // Two states are never set up: dropped is destroyed and loses its last reference, while kept
    // keeps its global.
    lua.Run("dropped = LuaGameState(); kept = LuaGameState(); dropped:destroy(); dropped = nil");
    lua.Run("collectgarbage(); collectgarbage()");
    // Only dropped is deleted; kept lives on through its table.
    EXPECT_EQ(deletedStates, 1);
    // A set-up state is the stack's: no release deletes it.
    lua.Run("queued = LuaGameState(); queued:Setup(); queued:destroy(); queued = nil; collectgarbage(); collectgarbage()");
    EXPECT_EQ(deletedStates, 1);
    lua.engine.Steps(2);
    // After two steps queued is running and has counted one frame, so neither the release nor the
    // collection deleted it.
    EXPECT_EQ(Game::GetCurrentState()->frameCounter, 1u);
    // The one kept but never set up goes when Lua closes, after the stack.
    Game::Engine().Close();
    // Four deletions in all: dropped earlier, then base and queued from the stack, then kept when
    // Lua closes.
    EXPECT_EQ(deletedStates, 4);
    // Removes the listener so deletions in later tests leave the counter alone.
    SetStateDeletionListener(nullptr);
}

TEST(LuaGameStateScript, StateTableWithoutARunningState) {
    ScriptHarness lua;
    LogCapture log;
    // With nothing running, each call gives a plain value: false, nil, 0 and nil. Signal,
    // GetObjectFromPool and LuaObject also log a warning.
    EXPECT_EQ(lua.Text("tostring(g_state.Signal({int = 1}))"), "false");
    EXPECT_EQ(lua.Text("tostring(g_state.GetObjectFromPool(-1))"), "nil");
    EXPECT_EQ(lua.Number("g_state.GetTicks()"), 0);
    EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil");
    const std::string text = log.Take();
    EXPECT_NE(text.find("[Signal] [Warning]No state is running; nothing signalled"), std::string::npos) << text;
    EXPECT_NE(text.find("[GetObjectFromPool] [Warning]No state is running; no objects"), std::string::npos) << text;
    EXPECT_NE(text.find("[LuaObject] [Warning]No state is running; no object made"), std::string::npos) << text;
    // A state without a LuaObject pool.
    Enter(lua, lua.engine.Make("menu"));
    // A running state with no LuaObject pool also gets nil from the constructor.
    EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil");
}

TEST(LuaGameStateScript, SignalHandsTheRecordToTheRunningState) {
    ScriptHarness lua;
    auto* state = new SignalledState(lua.engine.journal);
    Enter(lua, state);
    struct Case {
        const char* argument;
        std::array<int32_t, 4> words;
        const char* warning;  // null: none
    };
    // Word 0 names the kind: int 1, float 2, double 3, uint 4, uint64 5, void 6, str 7. Words 2
    // and 3 hold the value, low half first, so 2^40 + 3 splits into 3 and 256, since 2^40 is 256
    // times 2^32. Ints are truncated, 7.9 to 7. A float puts its bits in word 2; a double spreads
    // its 64 bits over words 2 and 3. A table with no known key, or an empty one, sends all zeros
    // and no warning.
    const Case cases[] = {
        {"{int = 7.9}", {1, 0, 7, 0}, nullptr},
        {"{int = -2}", {2 - 1, 0, -2, 0}, nullptr},
        {"{float = 1.5}", {2, 0, 0x3FC00000, 0}, nullptr},
        {"{double = 1.5}", {3, 0, 0, 0x3FF80000}, nullptr},
        {"{uint = -1}", {4, 0, -1, 0}, nullptr},
        {"{uint64 = 2^40 + 3}", {5, 0, 3, 256}, nullptr},
        {"{other = 1, [1] = 5}", {0, 0, 0, 0}, nullptr},
        {"{}", {0, 0, 0, 0}, nullptr},
        {"nil", {0, 0, 0, 0}, "[LuaBase][Warning]Argument 1 is nil on Signal"},
        {"5", {0, 0, 0, 0}, "[LuaBase][Warning]Argument 1 is not a table"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Every case calls Signal, even nil and a number, which send zeros after their warning.
        EXPECT_EQ(lua.Text(std::string("tostring(g_state.Signal(") + c.argument + "))"), "false") << c.argument;
        const std::string text = log.Take();
        EXPECT_EQ(state->words, c.words) << c.argument;
        if (c.warning)
            EXPECT_NE(text.find(c.warning), std::string::npos) << c.argument << "\n" << text;
        else
            EXPECT_EQ(text, "") << c.argument;
    }
    // Pointers: a userdata's block, a string's characters, null otherwise.
    lua.Run("g_state.Signal({void = LuaObject})");
    EXPECT_EQ(state->words, (std::array<int32_t, 4>{6, 0, 0, 0}));
    lua.Run("g_state.Signal({void = io.stdout})");
    EXPECT_EQ(state->words[0], 6);
    EXPECT_TRUE(state->words[2] != 0 || state->words[3] != 0);
    lua.Run("g_state.Signal({str = 'text'})");
    EXPECT_EQ(state->words[0], 7);
    EXPECT_TRUE(state->words[2] != 0 || state->words[3] != 0);
    // Ten cases plus three pointer calls make 13, so every call reached the state.
    EXPECT_EQ(state->signals, 13);
}

TEST(LuaGameStateScript, ScriptStatesHoldFifteenHundredObjects) {
    ScriptHarness lua;
    Enter(lua, lua.engine.Make("base"));
    lua.Run("menu = LuaGameState(); menu:Setup()");
    // Two steps move the set-up menu onto the stack, so it runs and owns the pool the LuaObjects
    // go into.
    lua.engine.Steps(2);
    lua.Run("made = 0; for i = 1, 1500 do if LuaObject(i, 0) then made = made + 1 end end");
    EXPECT_EQ(lua.Number("made"), 1500);
    LogCapture log;
    // The 1501st call finds the pool full and gets nil with an error.
    EXPECT_EQ(lua.Text("tostring(LuaObject(0, 0))"), "nil");
    EXPECT_NE(log.Take().find("[ERROR] Maximum pool reached - LuaObject"), std::string::npos);
    // A new object's free values read 0.
    lua.Run("o = g_state.GetObjectFromPool(-1)[1]");
    EXPECT_EQ(lua.Text("o:GetData(0) .. o:GetData(1) .. o:GetData(2) .. o:GetData(3)"), "0000");
}
