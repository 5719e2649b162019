// Native code calling Lua: result codes, errors, the stack left as found,
// and loading script files.
#include <gtest/gtest.h>

#include "script/runtime/LuaCaller.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::CountOf;
using tarn::test::LogCapture;
using tarn::test::ScriptHarness;

namespace {

const char* kFunctions = R"(
    function returnsNothing() end
    function returnsNil() return nil end
    function returnsZero() return 0 end
    function returnsFalse() return false end
    function returnsTrue() return true end
    function returnsText() return 'text', false end
    function raises() error('broken on purpose') end
    function raisesTable() error({}) end
    notAFunction = 5

    obj = {id = 0}
    function obj.OnNil(self) end
    function obj.OnTrue(self) return true end
    function obj.OnFalse(self) return false end
    function obj.OnRaise(self) error('hook broke') end
    function obj.OnArgs(self, ...) seen = {...}; return self == obj end
)";

// Registers obj under the address of `object` in the table of "no state".
void PlaceObject(ScriptHarness& lua, const void* object) {
    // The following steps set __REFS[0][address] = obj. The final pop removes __REFS and its [0],
    // leaving the stack as it was.
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, "__REFS");
    lua_rawgeti(lua.L(), -1, 0);
    lua_pushnumber(lua.L(), AddressNumber(object));
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, "obj");
    lua_settable(lua.L(), -3);
    lua_pop(lua.L(), 2);
}

}  // namespace

TEST(LuaCaller, GlobalCallResultCodes) {
    ScriptHarness lua(kFunctions);
    struct Case {
        const char* name;
        int code;
        size_t errorLines;
    };
    // The first returned value decides the code. No value or nil gives -3, false gives 0, and any
    // other value gives 1: 0 is true in Lua, and 'text', false gives 1. An error gives -2 with one
    // log line. A global that is missing or not a function gives -1.
    const Case cases[] = {
        {"returnsNothing", -3, 0}, {"returnsNil", -3, 0}, {"returnsZero", 1, 0},   {"returnsFalse", 0, 0},
        {"returnsTrue", 1, 0},     {"returnsText", 1, 0}, {"raises", -2, 1},      {"raisesTable", -2, 1},
        {"notAFunction", -1, 0},   {"missingGlobal", -1, 0},
    };
    for (const Case& c : cases) {
        // The height is recorded before each call and checked after it. Every outcome, including
        // errors, must leave the stack unchanged.
        const int height = lua_gettop(lua.L());
        LogCapture log;
        EXPECT_EQ(CallLuaGlobal(c.name), c.code) << c.name;
        const std::string text = log.Take();
        EXPECT_EQ(CountOf(text, "Lua error:"), c.errorLines) << c.name << "\n" << text;
        EXPECT_EQ(lua_gettop(lua.L()), height) << c.name;
    }
}

TEST(LuaCaller, ErrorLineCarriesTracebackAndTheCalledName) {
    ScriptHarness lua(kFunctions);
    LogCapture log;
    EXPECT_EQ(CallLuaGlobal("raises"), -2);
    const std::string text = log.Take();
    // The error line carries a prefix, then the message and its traceback, then " -> [name]" with
    // the called name.
    EXPECT_NE(text.find("[LuaManager::Pcall] Lua error:  "), std::string::npos) << text;
    EXPECT_NE(text.find("broken on purpose\nstack traceback:"), std::string::npos) << text;
    EXPECT_NE(text.find(" -> [raises]\n"), std::string::npos) << text;
    // The recorded name stays set after the call has returned.
    EXPECT_EQ(CurrentFunctionName(), "raises");
}

TEST(LuaCaller, ErrorWithoutDebugLibraryIsStillReportedAsFailure) {
    ScriptHarness lua(kFunctions);
    // Removing debug removes what a traceback would be built from. The call must still return -2
    // and log the error.
    lua.Run("debug = nil");
    LogCapture log;
    EXPECT_EQ(CallLuaGlobal("raises"), -2);
    EXPECT_EQ(CountOf(log.Take(), "Lua error:"), 1u);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(LuaCaller, GlobalCallPassesArgumentsInOrder) {
    ScriptHarness lua("function record(...) got = {...}; return #got end");
    // Integers and std::strings can be mixed. They reach Lua in order, integers as numbers and
    // strings as strings.
    EXPECT_EQ(CallLuaGlobal("record", 1, 2, std::string("a"), std::string("b"), std::string("c"), 7), 1);
    EXPECT_EQ(lua.Text("table.concat(got, ',')"), "1,2,a,b,c,7");
    EXPECT_EQ(lua.Text("type(got[1]) .. type(got[3])"), "numberstring");
}

TEST(LuaCaller, FieldCallResultCodes) {
    ScriptHarness lua(kFunctions);
    int object = 0;
    PlaceObject(lua, &object);
    struct Case {
        const char* field;
        int code;
        size_t errorLines;
    };
    const Case cases[] = {
        {"OnNil", -3, 0}, {"OnTrue", 1, 0}, {"OnFalse", 0, 0}, {"OnMissing", 0, 0}, {"OnRaise", -2, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(CallFromField(c.field, &object), c.code) << c.field;
        const std::string text = log.Take();
        EXPECT_EQ(CountOf(text, "Lua error:"), c.errorLines) << c.field << "\n" << text;
        if (c.errorLines) {
            EXPECT_NE(text.find(" -> [" + std::string(c.field) + "]"), std::string::npos) << text;
        }
        EXPECT_EQ(lua_gettop(lua.L()), 0) << c.field;
    }
    // An object without a table in the current state answers false (0).
    int other = 0;
    EXPECT_EQ(CallFromField("OnTrue", &other), 0);
    // Without the bootstrap function there is nothing to route the call.
    lua.Run("CallFromField = nil");
    // With the bootstrap function gone, the call is reported as an error (-2).
    EXPECT_EQ(CallFromField("OnTrue", &object), -2);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(LuaCaller, FieldCallPassesSelfAndExtraValues) {
    ScriptHarness lua(kFunctions);
    int object = 0;
    PlaceObject(lua, &object);
    // OnArgs returns self == obj, so the code 1 shows the object was passed first. The point
    // arrives as a table with x and y: 3 * 10 + 4 = 34.
    EXPECT_EQ(CallFromField("OnArgs", &object, 2.5f, true, GenericPoint<float>(3, 4), 9), 1);
    EXPECT_EQ(lua.Number("seen[1]"), 2.5);
    EXPECT_EQ(lua.Text("tostring(seen[2])"), "true");
    EXPECT_EQ(lua.Number("seen[3].x * 10 + seen[3].y"), 34);
    EXPECT_EQ(lua.Number("seen[4]"), 9);
    EXPECT_EQ(CurrentFunctionName(), "OnArgs");
}

TEST(LuaCaller, ManyCallsLeaveTheStackAsFound) {
    ScriptHarness lua(kFunctions);
    int object = 0;
    PlaceObject(lua, &object);
    // A value the caller owns sits at the bottom of the stack. It must still be there, alone,
    // after 8000 calls of every outcome.
    lua_pushstring(lua.L(), "caller's own value");
    LogCapture log;
    for (int i = 0; i < 1000; ++i) {
        CallLuaGlobal("raises");
        CallLuaGlobal("returnsNil");
        CallLuaGlobal("notAFunction");
        CallLuaGlobal("returnsTrue", i);
        CallFromField("OnRaise", &object);
        CallFromField("OnNil", &object);
        RunLuaGlobal("raises");
        RunLuaGlobal("returnsText");
    }
    // The log is only drained here; its content is not checked.
    log.Take();
    ASSERT_EQ(lua_gettop(lua.L()), 1);
    EXPECT_STREQ(lua_tostring(lua.L(), 1), "caller's own value");
}

TEST(LuaCaller, WithoutAStateEveryCallerFailsQuietly) {
    ASSERT_EQ(SharedLuaState(), nullptr);
    int object = 0;
    LogCapture log;
    // With no Lua state, every entry point returns its failure value and writes nothing to the
    // log.
    EXPECT_EQ(CallLuaGlobal("anything"), -2);
    EXPECT_EQ(CallFromField("OnUpdate", &object), -2);
    EXPECT_FALSE(RunLuaGlobal("MakeState", 1, 0));
    EXPECT_FALSE(LuaCaller::LoadFile("lua/level.lua"));
    EXPECT_FALSE(LuaManager::Pcall(0, 0));
    EXPECT_EQ(log.Take(), "");
}

TEST(LuaCaller, LoadFileCompilesWithoutRunning) {
    ScriptHarness lua;
    tarn::test::WriteText("lua/level.lua", "loadedLevel = (loadedLevel or 0) + 1");
    tarn::test::WriteText("lua/broken.lua", "function (");

    ASSERT_TRUE(LuaCaller::LoadFile("lua/level.lua"));
    // LoadFile leaves the compiled chunk on the stack. The global still being nil shows the chunk
    // did not run.
    EXPECT_EQ(lua_gettop(lua.L()), 1);
    EXPECT_EQ(lua.Text("tostring(loadedLevel)"), "nil");
    ASSERT_TRUE(LuaCaller::LoadFile("lua/level.lua"));
    // This runs the chunk on top of the stack with no arguments, keeping all its results.
    // loadedLevel becoming 1 shows the chunk runs only when called.
    ASSERT_TRUE(LuaManager::Pcall(0, -1));
    EXPECT_EQ(lua.Number("loadedLevel"), 1);

    LogCapture log;
    EXPECT_FALSE(LuaCaller::LoadFile("lua/broken.lua"));
    // A syntax error and a missing file each log one line and return false.
    EXPECT_FALSE(LuaCaller::LoadFile("lua/missing.lua"));
    const std::string text = log.Take();
    EXPECT_EQ(CountOf(text, "[LuaCaller::LoadFile] [Lua error]: "), 2u) << text;
    // Named as the caller named them; found in the program's folder.
    EXPECT_NE(text.find("[Lua error]: lua/broken.lua:1:"), std::string::npos) << text;
    EXPECT_NE(text.find("[Lua error]: cannot open lua/missing.lua"), std::string::npos) << text;
    // A failed load leaves nothing on the stack.
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}
