// Class tables, member calls and the lifetime of objects made by scripts.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "engine/core/Game.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

TEST(Class, TableConstructorAndObjectTable) {
    ScriptHarness lua;
    RegisterWidget();
    EXPECT_EQ(lua.Text("tostring(rawget(Widget, '__index'))"), "nil");
    lua.Run("w = Widget()");
    EXPECT_EQ(lua.Text("w.type"), "class tarn::test::Widget");
    EXPECT_EQ(lua.Text("type(w.__self) .. type(w.data) .. type(w.data.__self)"), "userdatatableuserdata");
    EXPECT_EQ(lua.Text("tostring(getmetatable(w) == Widget)"), "true");
    EXPECT_EQ(lua.Text("tostring(rawget(Widget, '__index') == Widget)"), "true");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][w.id] == w)"), "true");
    EXPECT_EQ(lua.Text("type(getmetatable(Widget).__call) .. type(Widget.destroy) .. type(Widget.__gc)"),
              "functionfunctionfunction");
    EXPECT_EQ(lua.Number("w:Get()"), 7);
    // New of the bootstrap chunk goes through the same constructor.
    EXPECT_EQ(lua.Number("New(0, Widget):Get()"), 7);
    EXPECT_EQ(MasterGC<tarn::test::Widget>::References().size(), 2u);
}

TEST(Class, MembersCallTheObjectsOwnOverride) {
    ScriptHarness lua;
    RegisterWidget();
    CreateGlobalTable("t");
    static LoudWidget loud;
    RegisterTableFunction("t", "loud", [] { RegisterObject<Widget>(SharedLuaState(), &loud, "Widget", true); });
    EXPECT_EQ(lua.Number("t.loud(1, 2):Get()"), 1007);
    lua.Run("l = t.loud(); l:SetX(2); l:SetX(3, true)");
    EXPECT_EQ(lua.Number("l:GetX()"), 5);
    EXPECT_EQ(loud.x, 5.0f);
    // An object handed over by native code is not owned: nothing deletes it.
    EXPECT_FALSE(MasterGC<Widget>::EntryOf(&loud).owned);
}

TEST(Class, CallsOnAnObjectThatIsGoneNeverReachIt) {
    ScriptHarness lua;
    RegisterWidget();
    const int before = Widget::alive;
    lua.Run("w = Widget()");
    EXPECT_EQ(Widget::alive, before + 1);
    // Made by script: counted twice (factory and table); two destroys delete it.
    lua.Run("w:destroy(); w:destroy()");
    EXPECT_EQ(Widget::alive, before);
    lua.Run("w:destroy()");
    EXPECT_EQ(Widget::alive, before);

    LogCapture log;
    EXPECT_EQ(lua.Number("w:Get()"), 0);
    EXPECT_EQ(lua.Text("tostring(w:Is(0))"), "false");
    EXPECT_EQ(TryRun(lua.L(), "w:Set(1)"),
              "[LUA]Could not call function because self reference is a nullpointer.");
    // A class table has no object at all: the deleted-reference line.
    EXPECT_EQ(lua.Number("Widget:Get()"), 0);
    EXPECT_NE(TryRun(lua.L(), "Widget:Set(1)"), "");
    // Called with a dot and nothing to index: Lua's own error.
    EXPECT_NE(TryRun(lua.L(), "Widget.Get()"), "");
    const std::string text = log.Take();
    EXPECT_NE(text.find("[LuaCaller::Base] [LuaCaller][LUA]could not call function because of an deleted reference[addr "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("] 1 -> Get\n"), std::string::npos) << text;
}

TEST(Class, SelfComesOnlyFromAHandleOfTheClassFamily) {
    ScriptHarness lua;
    RegisterWidget();
    RegisterClass<Gadget>("Gadget");
    RegisterMethod<Gadget>("Gadget", "Serial", &Gadget::Serial);
    lua.Run("w = Widget(); w:Set(42); g = Gadget()");
    LogCapture log;
    // Another class's table, a forged handle and a plain userdata are no
    // Widget: value methods answer their default, void ones raise.
    for (const char* self : {"g", "{__self = g.__self}", "{__self = io.stdout}", "{__self = newproxy()}"}) {
        SCOPED_TRACE(self);
        EXPECT_EQ(lua.Number(std::string("Widget.Get(") + self + ")"), 0);
        EXPECT_EQ(TryRun(lua.L(), std::string("Widget.Set(") + self + ", 99)"),
                  "[LUA]Could not call function because self reference is a nullpointer.");
    }
    EXPECT_EQ(lua.Number("g:Serial()"), 5);
    EXPECT_EQ(lua.Number("Gadget.Serial(w)"), 0);
    EXPECT_EQ(lua.Number("w:Get()"), 42);
    // By value too: the "type" entry alone does not make a table a Widget.
    CreateGlobalTable("t");
    RegisterTableFunction("t", "widget", [](Widget widget) { return widget.value; });
    EXPECT_EQ(lua.Number("t.widget({type = w.type, __self = g.__self})"), 7);
    EXPECT_EQ(lua.Number("t.widget({type = w.type, __self = io.stdout})"), 7);
    EXPECT_EQ(lua.Number("t.widget(w)"), 42);
    log.Take();
}

TEST(Class, CollectedTablesReleaseAndCloseSweepsWhatScriptsStillOwn) {
    ScriptHarness lua;
    RegisterWidget();
    const int before = Widget::alive;
    lua.Run("a = Widget(); b = Widget(); a:destroy(); a = nil; b = nil");
    // a: destroyed and its table dropped -> deleted by the collection.
    // b: still booked in __REFS[0] -> alive.
    lua.Run("collectgarbage(); collectgarbage()");
    EXPECT_EQ(Widget::alive, before + 1);
    // The deleted object's record went with it.
    EXPECT_EQ(MasterGC<Widget>::References().size(), 1u);
    lua.Run("ClearInstances(0); collectgarbage(); collectgarbage()");
    // Collected without destroy: one count is left, so it lives to the close.
    EXPECT_EQ(Widget::alive, before + 1);
    Game::Engine().Close();
    EXPECT_EQ(Widget::alive, before);
}

TEST(Class, OwnCollectorsRunWhileLuaRunsAndFindNothingOnceItCloses) {
    ScriptHarness lua;
    static int collected = 0;
    collected = 0;
    const LuaCallable collector = [](lua_State*) {
        ++collected;
        return 0;
    };
    RegisterClass<Gadget>("Gadget", [](lua_State*) { return new Gadget(); }, &collector);
    lua.Run("local g = Gadget(); g = nil; ClearInstances(0); collectgarbage(); collectgarbage()");
    EXPECT_EQ(collected, 1);
    // Still held at the close: its collector's callable is gone by the time
    // Lua collects it, so the collector finds nothing to call.
    lua.Run("kept = Gadget()");
    Game::Engine().Close();
    EXPECT_EQ(collected, 1);
}

TEST(Class, ConstantsAndMissingTables) {
    ScriptHarness lua;
    CreateGlobalTable("g_controls");
    RegisterTableConstant("g_controls", "TE_KEY_B", 8);
    RegisterTableConstant("g_controls", "TE_KEY_UP", 0);
    EXPECT_EQ(lua.Number("g_controls.TE_KEY_B"), 8);
    EXPECT_EQ(lua.Number("g_controls.TE_KEY_UP"), 0);
    lua.Run("g_old = {kept = 1}");
    CreateGlobalTable("g_old");
    EXPECT_EQ(lua.Text("tostring(g_old.kept)"), "nil");

    LogCapture log;
    RegisterTableFunction("g_missing", "f", [] { return 1; });
    RegisterTableConstant("g_missing", "K", 1);
    EXPECT_EQ(CountOf(log.Take(), "No table g_missing\n"), 2u);
    EXPECT_EQ(lua_gettop(lua.L()), 0);

    // A later registration of a name replaces the earlier one.
    RegisterTableFunction("g_controls", "f", [] { return 1; });
    RegisterTableFunction("g_controls", "f", [] { return 2; });
    EXPECT_EQ(lua.Number("g_controls.f()"), 2);
    // Into a table at a stack index.
    lua_newtable(lua.L());
    LambdaClassRegister(lua.L(), -1, "g", [](int v) { return v + 1; });
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "indexed");
    EXPECT_EQ(lua.Number("indexed.g(1)"), 2);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(Class, ClosureWithoutCallableRaisesALuaError) {
    ScriptHarness lua;
    for (lua_CFunction dispatcher : {LuaCaller::BaseEmpty, LuaCaller::Base}) {
        lua_State* L = lua.L();
        // A place past the end of the closure list.
        *static_cast<size_t*>(lua_newuserdata(L, sizeof(size_t))) = ClosureList().size() + 5;
        lua_pushcclosure(L, dispatcher, 1);
        lua_setfield(L, LUA_GLOBALSINDEX, "broken");
        LogCapture log;
        EXPECT_EQ(TryRun(L, "broken({})"), "[LUA]could not call closure %d because null reference");
        EXPECT_NE(log.Take().find("[LuaCaller][LUA]could not call closure "), std::string::npos);
    }
}

TEST(Class, BoundCallsLeaveTheStackAsFound) {
    ScriptHarness lua(R"(
        function loop()
          local w = Widget()
          for i = 1, 1000 do
            t.pair(i, 2); t.pair(); w:Get(1); w:Set(); t.nothing(1, 2)
          end
          return true
        end
    )");
    RegisterWidget();
    CreateGlobalTable("t");
    RegisterTableFunction("t", "pair", [](int a, int b) { return a + b; });
    RegisterTableFunction("t", "nothing", [](int) {});
    LogCapture log;
    EXPECT_EQ(CallLuaGlobal("loop"), 1);
    log.Take();
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(Class, ExceptionsOfNativeCodeBecomeLuaErrors) {
    ScriptHarness lua;
    RegisterWidget();
    RegisterMethod<Widget>("Widget", "Fail", [](Widget*, int) -> int { throw std::runtime_error("out of luck"); });
    CreateGlobalTable("t");
    RegisterTableFunction("t", "fail", [](int) { throw std::bad_alloc(); });
    RegisterClass<Gadget>("Gadget", [](lua_State*) -> Gadget* { throw std::length_error("too long"); });
    lua.Run("w = Widget()");
    const int alive = Widget::alive;
    const std::pair<const char*, const char*> cases[] = {
        {"t.fail(1)", "[LUA]fail failed: std::bad_alloc"},
        {"w:Fail(2)", "[LUA]Fail failed: out of luck"},
        {"Gadget()", "too long"},
    };
    for (const auto& [call, error] : cases)
        EXPECT_NE(TryRun(lua.L(), call).find(error), std::string::npos) << call;
    // Lua and the objects go on.
    EXPECT_EQ(lua.Number("w:Get()"), 7);
    EXPECT_EQ(Widget::alive, alive);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}
