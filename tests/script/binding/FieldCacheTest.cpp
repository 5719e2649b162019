// Field values scripts read are kept in Lua between native calls: every way
// back from native code shows what it changed.
#include <gtest/gtest.h>

#include "script/binding/FieldCache.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// Test object with one field each of a number, a point and a string, plus a native method that
// changes the number, so reads can be checked after a method call as well as after a write.
struct Placed {
    int value = 1;
    GenericPoint<float> pos{2.0f, 3.0f};
    std::string name = "a";
    void Bump() { ++value; }
};

// The factory marks each new Placed as owned before returning it; every test calls this after
// building its ScriptHarness, so each registration lands in the fresh state.
void RegisterPlaced() {
    RegisterClass<Placed>("Placed", [](lua_State*) {
        auto* placed = new Placed();
        MasterGC<Placed>::MarkOwned(placed);
        return placed;
    });
    RegisterMethod<Placed>("Placed", "Bump", &Placed::Bump);
    RegisterField<Placed>("value", &Placed::value);
    RegisterField<Placed>("pos", &Placed::pos);
    RegisterField<Placed>("name", &Placed::name);
}

// Looks the global up, reads the object out of the table now on top, then pops it so the stack is
// back to where it was before later harness calls.
Placed* ObjectOf(ScriptHarness& lua, const char* global) {
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, global);
    Placed* placed = tarn::script::SelfObjectOf<Placed>(lua.L(), -1);
    lua_pop(lua.L(), 1);
    return placed;
}

}  // namespace

TEST(FieldCache, ValuesFollowEveryChangeWithinAChunk) {
    ScriptHarness lua;
    RegisterPlaced();
    CreateGlobalTable("t");
    // Static so that the capture-free lambda below can reach it; it is set only once p exists,
    // before any chunk calls bumpOutside.
    static Placed* outside = nullptr;
    // Changes p from native code reached through another table's function rather than through p's
    // own method, a path the cache must also see.
    RegisterTableFunction("t", "bumpOutside", [] { outside->value += 10; });
    lua.Run("p = Placed(); q = Placed()");
    outside = ObjectOf(lua, "p");
    lua.Run(R"(
        seen = {}
        local function look() seen[#seen + 1] = p.data.value .. "/" .. q.data.value end
        look(); look()       -- 1/1 twice: the second read is kept
        p:Bump(); look()     -- a method
        t.bumpOutside(); look()  -- a function of another table
        p.data.value = 40; look()  -- a write
        q.data.value = 7; look()
        seen = table.concat(seen, " ")
    )");
    // The last reads are kept until Lua is entered again.
    EXPECT_EQ(tarn::script::CachedFieldCount(), 2u);
    // Trace: 1/1 twice, Bump gives 2, bumpOutside adds 10 for 12, the write gives 40, then q's
    // write gives 40/7 while p keeps 40.
    EXPECT_EQ(lua.Text("seen"), "1/1 1/1 2/1 12/1 40/1 40/7");
}

TEST(FieldCache, NativeChangesShowOnTheNextCallIntoLua) {
    // The harness is given a chunk that defines read, called later by a bare Pcall instead of a
    // harness run.
    ScriptHarness lua("function read() return p.data.value end");
    RegisterPlaced();
    lua.Run("p = Placed(); first = p.data.value");
    // Native writes made between chunks; lua.Number then enters Lua again, so the read sees 5, not
    // the 1 read before.
    ObjectOf(lua, "p")->value = 5;
    ObjectOf(lua, "p")->name = "changed";
    EXPECT_EQ(lua.Number("p.data.value"), 5);
    // A second native write checked through a direct Pcall, which also counts as entering Lua:
    // read answers 6.
    ObjectOf(lua, "p")->value = 6;
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, "read");
    ASSERT_TRUE(LuaManager::Pcall(0, 1));
    EXPECT_EQ(lua_tonumber(lua.L(), -1), 6);
    // Drops the result Pcall left, so the stack is empty for the next harness call.
    lua_settop(lua.L(), 0);
    // The name written at the same time as value 5 is still seen after the later reads.
    EXPECT_EQ(lua.Text("p.data.name"), "changed");
}

TEST(FieldCache, PointsAreNewTablesEveryTime) {
    ScriptHarness lua;
    RegisterPlaced();
    // Changing a.x touches only that table: b is built anew from the object, so b.x is still 2.
    lua.Run("p = Placed(); a = p.data.pos; a.x = 99; b = p.data.pos");
    EXPECT_EQ(lua.Text("tostring(rawequal(a, b))"), "false");
    EXPECT_EQ(lua.Number("b.x"), 2);
}

TEST(FieldCache, AnObjectDeletedBetweenTwoReadsReadsNil) {
    ScriptHarness lua;
    RegisterPlaced();
    LogCapture log;
    // The second destroy leaves the object gone; the read after it gives nil and logs the nullptr
    // line instead of reaching the object.
    lua.Run("p = Placed(); before = p.data.value; p:destroy(); p:destroy(); after = p.data.value");
    EXPECT_EQ(lua.Text("before .. '/' .. tostring(after)"), "1/nil");
    EXPECT_NE(log.Take().find("Requesting field value where its userdata is nullptr."), std::string::npos);
}

TEST(FieldCache, WritesAlwaysReachTheObject) {
    ScriptHarness lua;
    RegisterPlaced();
    // The write of value right after a read still reaches the object; other is no registered
    // field.
    lua.Run("p = Placed(); local read = p.data.value; p.data.value = 8; p.data.other = 1");
    EXPECT_EQ(ObjectOf(lua, "p")->value, 8);
    // Neither other nor value is left as a raw key on the data table, so reads keep going through
    // the binding.
    EXPECT_EQ(lua.Text("tostring(p.data.other) .. tostring(rawget(p.data, 'value'))"), "nilnil");
}
