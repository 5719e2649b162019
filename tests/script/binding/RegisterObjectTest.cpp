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

TEST(RegisterObject, WithoutAStateTableACallFailsAndNativeCodeGetsNil) {
    ScriptHarness lua;
    RegisterWidget();
    Widget widget;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "give", [&widget] { RegisterObject<Widget>(SharedLuaState(), &widget, "Widget", true); });
    for (const char* setup : {"__REFS[0] = nil", "__REFS = nil", "__REFS = 5"}) {
        SCOPED_TRACE(setup);
        lua.Run(setup);
        LogCapture log;
        // Inside a call: Lua's error for indexing a nil value, raised to
        // the script.
        EXPECT_NE(TryRun(lua.L(), "t.give(1, 2)").find("attempt to index a nil value"), std::string::npos);
        // From native code, outside any protected call: a line and nil.
        RegisterObject<Widget>(lua.L(), &widget, "Widget", true);
        EXPECT_EQ(lua_gettop(lua.L()), 1);
        EXPECT_TRUE(lua_isnil(lua.L(), -1));
        lua_settop(lua.L(), 0);
        EXPECT_EQ(CountOf(log.Take(), "errrrr\n"), 1u);
        EXPECT_EQ(MasterGC<Widget>::EntryOf(&widget).count, 0);
    }
    // A constructor fails the same way, and deletes what its factory made.
    const int alive = Widget::alive;
    EXPECT_NE(TryRun(lua.L(), "Widget()").find("attempt to index a nil value"), std::string::npos);
    EXPECT_EQ(Widget::alive, alive);
}

namespace {
// Registers Widget and t.give(), which hands the answered widget to scripts
// as native code hands over an object it has.
Widget& RegisterWidgetAndGive() {
    RegisterWidget();
    static Widget widget;
    CreateGlobalTable("t");
    RegisterTableFunction("t", "give", [] { RegisterObject<Widget>(SharedLuaState(), &widget, "Widget", true); });
    return widget;
}
}  // namespace

TEST(RegisterObject, AClassWhoseGlobalWasReplacedStillMakesWholeObjects) {
    ScriptHarness lua;
    RegisterWidgetAndGive();
    const int alive = Widget::alive;
    // The class table a script kept, the global replaced by anything that
    // is no table.
    for (const char* replacement : {"5", "'str'", "nil", "false"}) {
        SCOPED_TRACE(replacement);
        lua.Run(std::string("W = W or Widget; Widget = ") + replacement);
        lua.Run("made = W(); made:Set(3); handed = t.give()");
        EXPECT_EQ(lua.Number("made:Get()"), 3);
        EXPECT_EQ(lua.Text("tostring(getmetatable(made) == W and getmetatable(handed) == W)"), "true");
        EXPECT_EQ(lua.Text("tostring(getmetatable(made.__self) == W)"), "true");
        EXPECT_EQ(Widget::alive, alive + 1);
        // Its collector is still the class's: the object is freed.
        lua.Run("made:destroy(); made = nil; handed = nil; collectgarbage(); collectgarbage()");
        EXPECT_EQ(Widget::alive, alive);
    }
}

TEST(RegisterObject, AClassGlobalReplacedByATableIsTheClassOfHandedObjects) {
    ScriptHarness lua;
    const Widget& widget = RegisterWidgetAndGive();
    const int alive = Widget::alive;
    lua.Run("W = Widget; Derived = setmetatable({}, {__index = W}); function Derived:Twice() return 2 * self:Get() end");
    // A table that refuses new keys: its "__newindex" is not run.
    lua.Run("Sealed = setmetatable({}, {__index = W, __newindex = function() error('sealed') end})");
    for (const char* replacement : {"Derived", "Sealed"}) {
        SCOPED_TRACE(replacement);
        lua.Run(std::string("Widget = ") + replacement);
        lua.Run("handed = t.give(); made = W()");
        EXPECT_EQ(lua.Text(std::string("tostring(getmetatable(handed) == ") + replacement + ")"), "true");
        EXPECT_EQ(lua.Number("handed:Get()"), widget.value);
        // A constructor still makes tables of the table it was called on.
        EXPECT_EQ(lua.Text("tostring(getmetatable(made) == W)"), "true");
        // The handles keep the class's collector: the object made is freed.
        EXPECT_EQ(lua.Text("tostring(getmetatable(made.__self) == W and getmetatable(handed.__self) == W)"), "true");
        EXPECT_EQ(Widget::alive, alive + 1);
        lua.Run("made:destroy(); made = nil; handed = nil; collectgarbage(); collectgarbage()");
        EXPECT_EQ(Widget::alive, alive);
    }
    lua.Run("Widget = Derived");
    EXPECT_EQ(lua.Number("t.give():Twice()"), 2 * widget.value);
    lua.Run("Widget = W");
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
