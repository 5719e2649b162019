// Reference counts of objects scripts make or are handed: who deletes
// what, and how often.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// A Widget that counts its deletions, so a second one would show.
struct CountedWidget : Widget {
    ~CountedWidget() override { ++deleted; }
    static inline int deleted = 0;
};

void RegisterCountedWidget() {
    RegisterClass<Widget>("Widget", [](lua_State*) {
        Widget* widget = new CountedWidget();
        MasterGC<Widget>::MarkOwned(widget);
        return widget;
    });
    RegisterMethod<Widget>("Widget", "Get", &Widget::Get);
    RegisterField<Widget>("value", &Widget::value);
}

}  // namespace

TEST(Lifetime, ScriptMadeObjectIsDeletedExactlyOnce) {
    ScriptHarness lua;
    RegisterCountedWidget();
    struct Case {
        const char* script;
        int deleted;  // after the collection
    };
    // Made: count 2. Each destroy and the collection of "__self" release
    // once; the table of a deleted object releases nothing more.
    const Case cases[] = {
        {"local w = Widget(); w:destroy()", 1},
        {"local w = Widget(); w:destroy(); w:destroy()", 1},
        {"kept = Widget(); kept:destroy(); kept:destroy(); kept:destroy()", 1},
        {"local w = Widget()", 0},  // still booked in __REFS: lives to the close
        {"local w = Widget(); ClearInstances(0)", 0},
    };
    int expected = 0;
    for (const Case& c : cases) {
        lua.Run(c.script);
        lua.Run("collectgarbage(); collectgarbage()");
        expected += c.deleted;
        EXPECT_EQ(CountedWidget::deleted, expected) << c.script;
    }
    // The close deletes the two that scripts still own, and no other.
    Game::Engine().Close();
    EXPECT_EQ(CountedWidget::deleted, expected + 2);
}

TEST(Lifetime, TablesOfADeletedScriptObjectReadNothing) {
    ScriptHarness lua;
    RegisterCountedWidget();
    lua.Run("w = Widget(); d = w.data");
    EXPECT_EQ(lua.Number("w.data.value"), 7);
    lua.Run("w.data.value = 9");
    EXPECT_EQ(lua.Number("w:Get()"), 9);
    lua.Run("w:destroy(); w:destroy()");
    EXPECT_EQ(CountedWidget::deleted, 1);

    LogCapture log;
    EXPECT_EQ(lua.Number("w:Get()"), 0);
    EXPECT_EQ(lua.Text("tostring(d.value)"), "nil");
    lua.Run("d.value = 3");
    const std::string text = log.Take();
    ExpectNullFieldLines(text, "tarn::test::Widget,int>", "value");
    lua.Run("w = nil; d = nil; collectgarbage(); collectgarbage()");
    Game::Engine().Close();
    EXPECT_EQ(CountedWidget::deleted, 1);
}

TEST(Lifetime, EngineObjectsAreNeverDeletedFromScripts) {
    ScriptHarness lua;
    RegisterCountedWidget();
    CreateGlobalTable("t");
    static CountedWidget engineOwned;
    RegisterTableFunction("t", "get", [] { RegisterObject<Widget>(SharedLuaState(), &engineOwned, "Widget", true); });
    lua.Run("a = t.get(); b = t.get()");
    // Two hand-overs, two tables; the later one is booked.
    EXPECT_EQ(lua.Text("tostring(rawequal(a, b)) .. tostring(__REFS[0][a.id] == b)"), "falsetrue");
    EXPECT_EQ(MasterGC<Widget>::EntryOf(&engineOwned).count, 2);
    lua.Run("a:destroy(); b:destroy(); b:destroy(); a = nil; b = nil; collectgarbage(); collectgarbage()");
    EXPECT_EQ(MasterGC<Widget>::EntryOf(&engineOwned).count, 0);
    EXPECT_FALSE(MasterGC<Widget>::EntryOf(&engineOwned).owned);
    Game::Engine().Close();
    EXPECT_EQ(CountedWidget::deleted, 0);
}

TEST(Lifetime, ReleaseAtCountZeroDoesNothing) {
    ScriptHarness lua;
    auto* widget = new CountedWidget();
    MasterGC<Widget>::EntryOf(widget).owned = true;
    EXPECT_EQ(MasterGC<Widget>::Release(widget), 0);
    EXPECT_EQ(MasterGC<Widget>::EntryOf(widget).count, 0);
    EXPECT_EQ(CountedWidget::deleted, 0);
    delete widget;
}

TEST(Lifetime, AnObjectScriptsNeverDeleteGoesOnceNoScriptReachesIt) {
    ScriptHarness lua;
    RegisterClass<Widget>("Widget", [](lua_State*) {
        Widget* widget = new CountedWidget();
        MasterGC<Widget>::KeepUntilCollected(widget);
        return widget;
    });
    RegisterMethod<Widget>("Widget", "Get", &Widget::Get);
    const int deleted = CountedWidget::deleted;
    // Destroy, however often, only lowers the count: the object still works.
    lua.Run("held = Widget(); held:destroy(); held:destroy(); held:destroy()");
    lua.Run("collectgarbage(); collectgarbage()");
    EXPECT_EQ(lua.Number("held:Get()"), 7);
    EXPECT_EQ(CountedWidget::deleted, deleted);
    // Its booking in __REFS holds it only while a script does: it is read
    // there, and goes with the script's last reference (made every frame
    // and dropped, with or without destroy, objects do not pile up).
    lua.Run("kept = Widget()");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][kept.id] == kept)"), "true");
    lua.Run("local w = Widget()");
    lua.Run("collectgarbage(); collectgarbage()");
    EXPECT_EQ(CountedWidget::deleted, deleted + 1);
    lua.Run("held = nil");
    lua.Run("for i = 1, 100 do local w = Widget(); if i % 2 == 0 then w:destroy() end end");
    lua.Run("collectgarbage(); collectgarbage()");
    EXPECT_EQ(CountedWidget::deleted, deleted + 102);
    EXPECT_EQ(MasterGC<Widget>::References().size(), 1u);
    // destroy unbooks it; the script's own reference still keeps it.
    lua.Run("id = kept.id; kept:destroy(); collectgarbage()");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][id])"), "nil");
    EXPECT_EQ(lua.Number("kept:Get()"), 7);
    lua.Run("kept = nil; collectgarbage(); collectgarbage()");
    EXPECT_EQ(CountedWidget::deleted, deleted + 103);
    EXPECT_TRUE(MasterGC<Widget>::References().empty());
    // A state table a script gave a metatable of its own keeps its
    // bookings as they are.
    lua.Run("setmetatable(__REFS[0], {}); local w = Widget()");
    lua.Run("collectgarbage(); collectgarbage()");
    EXPECT_EQ(CountedWidget::deleted, deleted + 103);
    // Those still reachable go when Lua closes.
    lua.Run("a = Widget(); b = Widget(); b:destroy()");
    Game::Engine().Close();
    EXPECT_EQ(CountedWidget::deleted, deleted + 106);
}

namespace {
// What the finalizer of a handle found in it when it ran.
const void* collectedHolding = nullptr;
bool collected = false;
int NoteCollectedHandle(lua_State* L) {
    const tarn::script::SelfHandle* handle = tarn::script::HandleAt(L, 1);
    collectedHolding = handle ? handle->object : nullptr;
    collected = true;
    return 0;
}
}  // namespace

// A script's finalizer that fails cuts a collection short: the finalizers
// of other garbage wait for the next one. A handle among them whose object
// goes meanwhile must be cleared all the same, or its finalizer would reach
// the object's memory.
TEST(Lifetime, AHandleAFailingFinalizerHeldBackIsClearedWhenItsObjectGoes) {
    ScriptHarness lua;
    lua_State* L = lua.L();
    int object = 0;
    lua.Run("collectgarbage('stop')");
    tarn::script::PushSelfHandle(L, &object, tarn::script::HandleFamily<int>());
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, NoteCollectedHandle);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    // Made after the handle, so that its finalizer runs first.
    lua.Run("local p = newproxy(true); getmetatable(p).__gc = function() error('held back') end");
    EXPECT_NE(luaL_dostring(L, "collectgarbage()"), 0);
    lua_settop(L, 0);
    EXPECT_FALSE(collected) << "the failing finalizer ran first and ended the collection";
    tarn::script::ForgetScriptObject(&object);
    lua.Run("collectgarbage('restart'); collectgarbage(); collectgarbage()");
    EXPECT_TRUE(collected);
    EXPECT_EQ(collectedHolding, nullptr);
}
