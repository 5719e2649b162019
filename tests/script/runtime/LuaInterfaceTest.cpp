// Start-up and close of the Lua runtime, the bootstrap functions and the
// console table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CrashHandler.h"
#include "engine/core/Game.h"
#include "script/runtime/LuaInterface.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::CountOf;
using tarn::test::LogCapture;
using tarn::test::ScriptHarness;

namespace {

// Each part must appear in the text, in the order given.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    // Each search starts where the previous match ended, so the order matters. For example, in
    // "abcabc" the parts {"c", "a"} match at 2 and then at 3, while {"c", "c", "c"} fails.
    size_t from = 0;
    for (const std::string& part : parts) {
        const size_t at = text.find(part, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << part << "\n" << text;
        from = at + part.size();
    }
}

}  // namespace

TEST(LuaInterface, StartupRunsTheEntryScriptBetweenItsLogLines) {
    LogCapture log;
    ScriptHarness lua("g_console.print('entry script ran')");
    ASSERT_NE(lua.L(), nullptr);
    EXPECT_EQ(LuaInterface::GetInstance().GetState(), lua.L());
    // The entry script's output comes after class registration and before the closing "Lua
    // started!" line.
    ExpectInOrder(log.Take(), {"[LuaInterface::Startup] Lua started.\n", "[LuaInterface::Startup] Register classes...\n",
                               "entry script ran\n", "a[lua] Lua started!\n"});
}

TEST(LuaInterface, MissingEntryScriptIsOneErrorLineAndStartupGoesOn) {
    LogCapture log;
    // Passing nullptr means no entry script is written, so opening lua/main.lua fails.
    ScriptHarness lua(nullptr);
    EXPECT_TRUE(Game::Engine().IsStarted());
    EXPECT_EQ(lua_gettop(lua.L()), 0);
    const std::string text = log.Take();
    // The missing file gives one error line, and start-up still reaches its final line with a
    // clean stack.
    EXPECT_EQ(CountOf(text, "Lua error: "), 1u) << text;
    ExpectInOrder(text, {"Lua error: cannot open lua/main.lua: ", "\n", "a[lua] Lua started!\n"});
}

TEST(LuaInterface, SyntaxErrorInEntryScript) {
    LogCapture log;
    ScriptHarness lua("this is not lua");
    ExpectInOrder(log.Take(), {"Lua error: lua/main.lua:1:", "\n", "a[lua] Lua started!\n"});
}

TEST(LuaInterface, RuntimeErrorInEntryScript) {
    LogCapture log;
    ScriptHarness lua("local x = 1\nerror('raised by main')");
    const std::string text = log.Take();
    EXPECT_EQ(CountOf(text, "Lua error: "), 1u) << text;
    ExpectInOrder(text, {"Lua error: lua/main.lua:2: raised by main\n", "a[lua] Lua started!\n"});
}

TEST(LuaInterface, GlobalsAfterStartup) {
    ScriptHarness lua;
    lua.Run(R"(
        local function keys(t)
          local names = {}
          for k, v in pairs(t) do
            assert(type(v) == 'function', k)
            names[#names + 1] = k
          end
          table.sort(names)
          return table.concat(names, ',')
        end
        scheduleKeys = keys(g_schedule)
        consoleKeys = keys(g_console)
    )");
    // The script APIs add to these; only the runtime's own are here.
    EXPECT_EQ(lua.Text("scheduleKeys"), "AddEvent,LoopEvent");
    EXPECT_EQ(lua.Text("consoleKeys"), "print,printWhere");
    for (const char* name : {"New", "CallFromField", "CallOnField", "MakeState", "ClearInstances"})
        EXPECT_EQ(lua.Text(std::string("type(") + name + ")"), "function") << name;
    // __REFS[0] is the table for objects that belong to no state.
    EXPECT_EQ(lua.Text("type(__REFS[0])"), "table");
}

TEST(LuaInterface, PrintAndPrintWhereWriteConsoleLines) {
    LogCapture log;
    ScriptHarness lua("g_console.print('a line')\n\ng_console.printWhere()\n");
    const std::string text = log.Take();
    EXPECT_NE(text.find("a line\n"), std::string::npos) << text;
    // printWhere reports the chunk, the line (the blank line counts, so it is 3) and its own name.
    EXPECT_NE(text.find("At @lua/main.lua line 3 printWhere\n"), std::string::npos) << text;
}

TEST(LuaInterface, CallFromFieldAndCallOnField) {
    ScriptHarness lua(R"(
        obj = {id = 77, tag = 'me'}
        function obj.OnHit(self, a, b) return self.tag .. a .. b end
        __REFS[0][77] = obj
        function Greet(self, a) greeted = self.tag .. a end
    )");
    // CallFromField looks up __REFS[state][id] and calls its field with self and the extra
    // arguments. The result here is 'me' .. '1' .. '2'.
    EXPECT_EQ(lua.Text("CallFromField(0, 77, 'OnHit', '1', '2')"), "me12");
    EXPECT_EQ(lua.Text("tostring(CallFromField(0, 77, 'OnMissing'))"), "false");
    EXPECT_EQ(lua.Text("tostring(CallFromField(0, 78, 'OnHit'))"), "false");
    // CallOnField calls a global function with the object as self. It returns false to the caller,
    // but greeted shows the call ran.
    EXPECT_EQ(lua.Text("tostring(CallOnField(0, 77, 'Greet', '!'))"), "false");
    EXPECT_EQ(lua.Text("greeted"), "me!");

    LogCapture log;
    // An unknown state id returns false and logs which state and which call it was.
    EXPECT_EQ(lua.Text("tostring(CallFromField(5, 77, 'OnHit'))"), "false");
    EXPECT_EQ(lua.Text("tostring(CallOnField(6, 77, 'Greet'))"), "false");
    const std::string text = log.Take();
    EXPECT_NE(text.find("No such state 5 inserted int the call of OnHit\n"), std::string::npos) << text;
    EXPECT_NE(text.find("No such state 6 inserted int the call of Greet\n"), std::string::npos) << text;
}

TEST(LuaInterface, MakeStateCopiesTheStatesOwnTableFromItsMaster) {
    ScriptHarness lua;
    lua.Run("MakeState(100, 0)");
    // Both the length and next are checked, so the test fails if anything at all is in the table,
    // not only array entries.
    EXPECT_EQ(lua.Number("#__REFS[100] + (next(__REFS[100]) and 1 or 0)"), 0);
    lua.Run("__REFS[100][200] = {name = 'made while 100 was on top'}; MakeState(200, 100)");
    // MakeState(200, 100) fills state 200's table with the entries of state 100.
    EXPECT_EQ(lua.Text("__REFS[200][200].name"), "made while 100 was on top");
    lua.Run("__REFS[200][1] = {}; ClearInstances(200)");
    // ClearInstances empties the state's table.
    EXPECT_EQ(lua.Text("tostring(next(__REFS[200]))"), "nil");
}

TEST(LuaInterface, NewStoresTheConstructedObjectUnderItsId) {
    ScriptHarness lua(R"(
        Thing = setmetatable({}, {__call = function(cls, a) return {id = a * 2} end})
    )");
    // New calls the class with the extra argument and stores the result under the id it carries:
    // 21 * 2 = 42.
    EXPECT_EQ(lua.Number("New(0, Thing, 21).id"), 42);
    EXPECT_EQ(lua.Number("__REFS[0][42].id"), 42);
}

TEST(LuaInterface, CloseRunsItsStepsOnceAndClearsTheSharedState) {
    ScriptHarness lua;
    std::vector<int> cleanups;
    ClassCleanupList().push_back([&] { cleanups.push_back(1); });
    ClassCleanupList().push_back([&] { cleanups.push_back(2); });
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    // The sentinel is moved into the closure, so its expiry shows that closing destroyed the
    // closure.
    ClosureList().push_back(std::make_unique<LuaCallable>([held = std::move(sentinel)](lua_State*) { return 0; }));

    LogCapture log;
    lua.Run("g_console.printWhere()");
    Game::Engine().Close();
    LuaInterface::GetInstance().Close();  // a second close finds nothing to do
    const std::string text = log.Take();
    // The name outlives the bound function that set it.
    EXPECT_EQ(CurrentFunctionName(), "printWhere");

    EXPECT_EQ(SharedLuaState(), nullptr);
    EXPECT_EQ(LuaInterface::GetInstance().GetState(), nullptr);
    EXPECT_TRUE(ClosureList().empty());
    EXPECT_TRUE(watch.expired());
    // The cleanup steps run once each, in the order they were added.
    EXPECT_EQ(cleanups, (std::vector<int>{1, 2}));
    EXPECT_EQ(CountOf(text, "Called lua close.\n"), 1u) << text;
    // Each of the two Close calls logs "Lua is closed", but only the first one actually closes
    // Lua.
    EXPECT_EQ(CountOf(text, "[Close] Lua is closed.\n"), 2u) << text;
    ExpectInOrder(text, {"[Game::Close] Closing lua\n", "Called lua close.\n", " bytes where released.\n",
                         "Closing function references\n", "Closing saved object references\n",
                         "Closing lua remains.\n", "[Close] Lua is closed.\n"});
}

TEST(LuaInterface, CloseAfterAnAbnormalEndRunsNoLua) {
    ScriptHarness lua;
    bool cleaned = false;
    ClassCleanupList().push_back([&] { cleaned = true; });
    // With an abnormal end, Close must skip everything that would run Lua.
    SetAbnormalEnd(true);
    LogCapture log;
    LuaInterface::GetInstance().Close();
    const std::string text = log.Take();
    // The flag is reset before the checks so that it does not stay set for later tests.
    SetAbnormalEnd(false);
    EXPECT_EQ(text.find("Called lua close."), std::string::npos) << text;
    EXPECT_EQ(text.find("bytes where released."), std::string::npos) << text;
    EXPECT_NE(text.find("[Close] Lua is closed.\n"), std::string::npos) << text;
    // The cleanup list is not run, yet the shared state is still cleared.
    EXPECT_FALSE(cleaned);
    EXPECT_EQ(SharedLuaState(), nullptr);
}
