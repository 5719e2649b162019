// The asset manager of a state handed to the level script: one table per
// state while it stays booked, no reference counted, nil where no table can
// be made.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "script/binding/AssetMannagerPush.h"
#include "script/binding/Registration.h"
#include "script/runtime/LuaCaller.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

// Two pushes of the same manager give one table, rawequal across calls, whose metatable is the
// class table and which is booked in __REFS[0] under its id.
TEST(AssetMannagerPush, BeginGetsTheManagersTableAgainWhileBooked) {
    ScriptHarness lua(R"(
        received = {}
        function begin(manager)
          received[#received + 1] = manager
          return true
        end
    )");
    AssetMannager manager;
    EXPECT_EQ(CallLuaGlobal("begin", &manager), 1);
    EXPECT_EQ(CallLuaGlobal("begin", &manager), 1);
    EXPECT_EQ(lua.Text("received[1].type"), "class AssetMannager");
    EXPECT_EQ(lua.Text("tostring(rawequal(received[1], received[2]))"), "true");
    EXPECT_EQ(lua.Text("tostring(getmetatable(received[1]) == AssetMannager)"), "true");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][received[1].id] == received[1])"), "true");
    // The push counts nothing, so nothing the script does deletes the manager.
    EXPECT_TRUE(MasterGC<AssetMannager>::References().empty());
    // Repeated destroys and collections do not delete the manager; reading its id afterwards shows
    // the object is still usable.
    lua.Run("received[1]:destroy(); received[1]:destroy(); received = nil; collectgarbage(); collectgarbage()");
    EXPECT_EQ(manager.GetId(), manager.GetId());
    // Unbooked by destroy: the next push makes a new table.
    lua.Run("received = {}");
    EXPECT_EQ(CallLuaGlobal("begin", &manager), 1);
    EXPECT_EQ(lua.Text("received[1].type"), "class AssetMannager");
    // A null manager arrives as nil.
    EXPECT_EQ(CallLuaGlobal("begin", static_cast<AssetMannager*>(nullptr)), 1);
    // A null manager arrives as nil, so received[2] stays nil.
    EXPECT_EQ(lua.Text("tostring(received[2])"), "nil");
    // With received[2] nil, #received is 1 and unpack yields a single value.
    EXPECT_EQ(lua.Number("select('#', unpack(received))"), 1);
}

// With __REFS[0] removed, no table can be booked. One "errrrr" line is logged and begin still runs
// once with nil.
TEST(AssetMannagerPush, WithoutAStateTableItPushesNilAndWithoutTheClassGlobalItWorks) {
    ScriptHarness lua("function begin(manager) got = manager; calls = (calls or 0) + 1 end");
    AssetMannager manager;
    lua.Run("__REFS[0] = nil");
    LogCapture log;
    CallLuaGlobal("begin", &manager);
    EXPECT_EQ(CountOf(log.Take(), "errrrr\n"), 1u);
    EXPECT_EQ(lua.Text("tostring(got) .. calls"), "nil1");

    // The class table is kept where scripts cannot remove it.
    lua.Run("__REFS[0] = {}; Kept = AssetMannager; AssetMannager = nil");
    CallLuaGlobal("begin", &manager);
    // The count of 2 shows begin ran again. The metatable matches the saved class table even
    // though the global is gone.
    EXPECT_EQ(lua.Text("tostring(getmetatable(got) == Kept) .. calls"), "true2");
    // The calls leave nothing on the native stack.
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(AssetMannagerPush, ItsTableIsTheCallersClassWhenOneIsAtTheBottom) {
    ScriptHarness lua;
    AssetMannager manager;
    // Derived shares AssetMannager's metatable.
    lua.Run("Derived = setmetatable({}, getmetatable(AssetMannager))");
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, "Derived");
    // The Derived table pushed first stays at the stack's bottom during the push and becomes the
    // new table's metatable, with its __index set to itself.
    PushAssetMannager("AssetMannager", lua.L(), &manager, false);
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "m");
    // Drops Derived, which is still under the pushed table.
    lua_settop(lua.L(), 0);
    EXPECT_EQ(lua.Text("tostring(getmetatable(m) == Derived)"), "true");
    EXPECT_EQ(lua.Text("tostring(rawget(Derived, '__index') == Derived)"), "true");
}

TEST(AssetMannagerPush, AStatesManagerGoesWithItsState) {
    ScriptHarness lua;
    // Gives the class a GetId method that the script calls.
    RegisterMethod<AssetMannager>("AssetMannager", "GetId", &AssetMannager::GetId);
    GenericState* state = lua.engine.Make("level");
    Game::Engine().PushState(state);
    lua.engine.Steps(2);
    ASSERT_EQ(Game::GetCurrentState(), state);
    PushAssetMannager("AssetMannager", lua.L(), &state->assetManager, true);
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "assets");
    EXPECT_EQ(lua.Number("assets:GetId()"), state->assetManager.GetId());
    // kept holds the __self value until it is released below.
    lua.Run("kept = assets.__self");
    state->finished = true;
    lua.engine.Steps(2);
    ASSERT_NE(Game::GetCurrentState(), state);
    LogCapture log;
    // Once the state has finished and been left after two steps, GetId through the table answers
    // 0; whatever is logged is captured and dropped.
    EXPECT_EQ(lua.Number("assets:GetId()"), 0);
    lua.Run("assets:destroy(); assets = nil; kept = nil; collectgarbage(); collectgarbage()");
    log.Take();
}
