// The game's state stack gives each state its table of script objects and
// drops it again when the state is popped.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::ScriptHarness;

namespace {

// Builds the Lua expression for the state's entry in __REFS, keyed by the number StateIdentity
// gives.
std::string Key(const GenericState* state) {
    return "__REFS[" + std::to_string(StateIdentity(state)) + "]";
}

}  // namespace

TEST(GameStateHooks, PushMakesTheStateTableAndPopClearsIt) {
    // The script wraps MakeState so that each call records its state and master arguments, then
    // does the real work.
    ScriptHarness lua(R"(
        made = {}
        local make = MakeState
        function MakeState(state, master)
          made[#made + 1] = {state, master}
          make(state, master)
        end
    )");
    auto* first = lua.engine.Make("A");
    Game::Engine().PushState(first);
    EXPECT_EQ(lua.Number("made[1][1]"), static_cast<double>(StateIdentity(first)));
    // The first state pushed gets master 0, the "no state" key, because nothing lies beneath it.
    EXPECT_EQ(lua.Number("made[1][2]"), 0);
    EXPECT_EQ(lua.Text("type(" + Key(first) + ")"), "table");
    lua.engine.Steps(2);

    auto* second = lua.engine.Make("B");
    Game::Engine().PushState(second);
    EXPECT_EQ(lua.Number("made[2][1]"), static_cast<double>(StateIdentity(second)));
    // The second state's master is the state it was pushed on top of.
    EXPECT_EQ(lua.Number("made[2][2]"), static_cast<double>(StateIdentity(first)));
    lua.engine.Steps(2);

    // An entry is placed in the second state's table so that clearing it can be observed.
    lua.Run(Key(second) + "[1] = 'an object table'");
    // The key is built now because the state object is deleted by the step below.
    const std::string secondKey = Key(second);
    second->finished = true;
    lua.engine.Steps(1);  // pops and deletes the second state
    // next returns nil, so popping the state left its table empty.
    EXPECT_EQ(lua.Text("tostring(next(" + secondKey + "))"), "nil");
    EXPECT_EQ(Game::GetCurrentState(), first);
}

TEST(GameStateHooks, ErrorsInTheHooksAreLoggedAndTheStackGoesOn) {
    // MakeState raises, and ClearInstances is not a function.
    ScriptHarness lua("function MakeState() error('no tables today') end\nClearInstances = 3");
    tarn::test::LogCapture log;
    auto* state = lua.engine.Make("A");
    Game::Engine().PushState(state);
    lua.engine.Steps(2);
    state->finished = true;
    lua.engine.Steps(1);
    const std::string text = log.Take();
    // Only MakeState's error is reported as a Lua error. The number in ClearInstances produces no
    // such line.
    EXPECT_EQ(tarn::test::CountOf(text, "Lua error:"), 1u) << text;
    EXPECT_NE(text.find("-> [MakeState]"), std::string::npos) << text;
    // Despite both faults, the state was still pushed, popped and removed.
    EXPECT_TRUE(Game::Engine().GetStack().empty());
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}
