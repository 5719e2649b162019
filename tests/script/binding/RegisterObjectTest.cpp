// Handing objects to scripts where no table can be made: a null object, a
// state without its table in __REFS, a class without its class table.
#include <gtest/gtest.h>

#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

TEST(RegisterObject, NullObjectRaisesInsideACallAndGivesNilOutside) {
    ScriptHarness lua;
    RegisterWidget();
    CreateGlobalTable("t");
    // Raised once the function has returned: its own locals are destroyed.
    static int released = 0;
    struct Guard {
        ~Guard() { ++released; }
    };
    RegisterTableFunction("t", "none", [] {
        Guard guard;
        RegisterObject<Widget>(SharedLuaState(), nullptr, "Widget", true);
    });
    EXPECT_EQ(TryRun(lua.L(), "t.none()"), "[LUA] on RegisterObject, null reference.");
    EXPECT_EQ(released, 1);
    // The error went with that call.
    EXPECT_EQ(TryRun(lua.L(), "w = Widget()"), "");

    // From native code, before any call: an error there would end the program.
    LogCapture log;
    RegisterObject<Widget>(lua.L(), nullptr, "Widget", true);
    EXPECT_EQ(lua_gettop(lua.L()), 1);
    EXPECT_TRUE(lua_isnil(lua.L(), -1));
    lua_settop(lua.L(), 0);
    EXPECT_EQ(CountOf(log.Take(), "[LUA] on RegisterObject, null reference.\n"), 1u);
}

TEST(RegisterObject, NoStateTableOrNoClassTableGivesNilAndCountsNothing) {
    ScriptHarness lua;
    RegisterWidget();
    Widget widget;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "give", [&widget] { RegisterObject<Widget>(SharedLuaState(), &widget, "Widget", true); });
    struct Case {
        const char* setup;
        const char* line;
    };
    const Case cases[] = {
        {"__REFS[0] = nil", "errrrr\n"},
        {"__REFS = nil", "errrrr\n"},
        {"__REFS = {[0] = {}}; Widget = nil", "No table Widget\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        lua.Run(c.setup);
        LogCapture log;
        // Inside a call and from native code alike.
        EXPECT_EQ(lua.Text("tostring(t.give(1, 2))"), "nil");
        RegisterObject<Widget>(lua.L(), &widget, "Widget", true);
        EXPECT_EQ(lua_gettop(lua.L()), 1);
        EXPECT_TRUE(lua_isnil(lua.L(), -1));
        lua_settop(lua.L(), 0);
        EXPECT_EQ(CountOf(log.Take(), c.line), 2u);
        EXPECT_EQ(MasterGC<Widget>::EntryOf(&widget).count, 0);
    }
}

TEST(RegisterObject, ABoundFunctionsArgumentsDoNotDecideTheMetatable) {
    ScriptHarness lua;
    RegisterWidget();
    static Widget widget;
    CreateGlobalTable("t");
    // A table as first argument of a function that hands over an object:
    // the object still gets its class table.
    RegisterTableFunction("t", "give", [](int) { RegisterObject<Widget>(SharedLuaState(), &widget, "Widget", true); });
    lua.Run("w = t.give({})");
    EXPECT_EQ(lua.Text("tostring(getmetatable(w) == Widget)"), "true");
    lua.Run("w:destroy(); w = nil");
}
