// Game objects handed to scripts: one cached table per object and state,
// field access through "data", the object readers, and tables that outlive
// their objects.
#include <gtest/gtest.h>

#include <new>

#include "objects/pool/PoolManager.h"
#include "objects/binding/GameObjectTables.h"
#include "tests/objects/ProbeObject.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// The object a table function hands to scripts: t.get() pushes it as a
// game object, as native code does.
GameObject* handedOut = nullptr;

void RegisterHandOut() {
    CreateGlobalTable("t");
    RegisterTableFunction("t", "get", [] { return handedOut; });
    RegisterTableFunction("t", "x", [](GameObject* object) { return object ? object->GetX() : -99.0f; });
    RegisterTableFunction("t", "count", [](std::vector<GameObject*> objects) {
        int present = 0;
        for (GameObject* object : objects)
            present += object ? 1 : 0;
        return static_cast<int>(objects.size()) * 10 + present;
    });
}

// Sizes of the seven field tables of GameObject.
std::vector<size_t> FieldTableSizes() {
    return {TypeObserver<GameObject, int32_t>::Fields().size(),
            TypeObserver<GameObject, GenericRect<float>>::Fields().size(),
            TypeObserver<GameObject, GenericPoint<float>>::Fields().size(),
            TypeObserver<GameObject, float>::Fields().size(),
            TypeObserver<GameObject, std::string>::Fields().size(),
            TypeObserver<GameObject, bool>::Fields().size(),
            TypeObserver<GameObject, uint32_t>::Fields().size()};
}

}  // namespace

TEST(GameObjectTable, SameTableWhileBookedAndAFreshOneAfterClearInstances) {
    ScriptHarness lua;
    RegisterHandOut();
    Probe probe(4, 5);
    handedOut = &probe;
    lua.Run("a = t.get(); b = t.get()");
    EXPECT_EQ(lua.Text("tostring(rawequal(a, b))"), "true");
    EXPECT_EQ(lua.Text("a.type"), "class GameObject");
    EXPECT_EQ(lua.Text("tostring(getmetatable(a) == GameObject and rawget(GameObject, '__index') == GameObject)"),
              "true");
    EXPECT_EQ(lua.Text("tostring(getmetatable(a.__self) == GameObject)"), "true");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][a.id] == a)"), "true");
    // The id is the whole address, and the same number GetMyRef answers.
    EXPECT_EQ(static_cast<uintptr_t>(lua.Number("a.id")), reinterpret_cast<uintptr_t>(&probe));
    EXPECT_EQ(lua.Text("tostring(a.id == a:GetMyRef())"), "true");
    EXPECT_EQ(lua.Number("a:GetX()"), 4);

    lua.Run("ClearInstances(0); c = t.get()");
    EXPECT_EQ(lua.Text("tostring(rawequal(a, c))"), "false");
    EXPECT_EQ(lua.Text("tostring(__REFS[0][a.id] == c)"), "true");
    // A game object's table counts no reference.
    EXPECT_TRUE(MasterGC<GameObject>::References().empty());
}

TEST(GameObjectTable, TablesShareWhatTheyCanAndAllTheirHandlesAreCleared) {
    ScriptHarness lua;
    RegisterHandOut();
    auto* probe = new Probe(4, 5);
    Probe other(1, 1);
    handedOut = probe;
    lua.Run("a = t.get()");
    handedOut = &other;
    lua.Run("o = t.get()");
    // One proxy metatable per class, and one handle per table and its proxy.
    EXPECT_EQ(lua.Text("tostring(getmetatable(a.data) == getmetatable(o.data))"), "true");
    EXPECT_EQ(lua.Text("tostring(rawequal(rawget(a.data, '__self'), a.__self))"), "true");
    // A second table of the same object: a second handle, cleared with the first.
    handedOut = probe;
    lua.Run("ClearInstances(0); c = t.get()");
    EXPECT_EQ(lua.Text("tostring(rawequal(a, c))"), "false");
    EXPECT_EQ(lua.Number("a:GetX() + c:GetX()"), 8);
    delete probe;
    LogCapture log;
    EXPECT_EQ(lua.Number("a:GetX() + c:GetX()"), 0);
    EXPECT_EQ(lua.Number("o:GetX()"), 1);
    log.Take();
}

TEST(GameObjectTable, WithoutAStateTableOrTheClassGlobalTheProgramGoesOn) {
    ScriptHarness lua;
    RegisterHandOut();
    Probe probe(4, 5);
    handedOut = &probe;
    lua.Run("__REFS[0] = nil");
    LogCapture log;
    // Pushed from native code, outside any protected call: no Lua error,
    // one nil in place of the table.
    PushGameObject(lua.L(), &probe, "GameObject");
    EXPECT_EQ(lua_gettop(lua.L()), 1);
    EXPECT_TRUE(lua_isnil(lua.L(), -1));
    lua_settop(lua.L(), 0);
    EXPECT_EQ(CountOf(log.Take(), "errrrr\n"), 1u);
    lua.Run("__REFS[0] = {}");
    // Nothing was booked by the failed push.
    EXPECT_EQ(lua.Text("tostring(next(__REFS[0]))"), "nil");
    // Without the class's global the push still gives a whole table: the
    // class table is kept where scripts cannot remove it.
    lua.Run("Kept = GameObject; GameObject = nil");
    PushGameObject(lua.L(), &probe, "GameObject");
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "pushed");
    EXPECT_EQ(lua.Text("tostring(getmetatable(pushed) == Kept)"), "true");
    EXPECT_EQ(lua.Number("pushed:GetX()"), 4);
}

TEST(GameObjectTable, VectorsKeepTheirOrder) {
    ScriptHarness lua;
    Probe a(1, 0), b(2, 0), c(3, 0);
    PushGameObjectVector(lua.L(), {});
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "none");
    PushGameObjectVector(lua.L(), {&a, &b, &c});
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "three");
    EXPECT_EQ(lua_gettop(lua.L()), 0);
    EXPECT_EQ(lua.Text("tostring(next(none))"), "nil");
    EXPECT_EQ(lua.Text("#three .. ':' .. three[1]:GetX() .. three[2]:GetX() .. three[3]:GetX()"), "3:123");
}

TEST(GameObjectTable, FieldsThroughData) {
    ScriptHarness lua;
    RegisterHandOut();
    Probe probe(0, 0);
    probe.solid = true;
    probe.step = {1.5f, 2.0f};
    handedOut = &probe;
    lua.Run("a = t.get()");
    EXPECT_EQ(lua.Text("tostring(a.data.solid)"), "true");
    EXPECT_EQ(lua.Text("a.data.step.x .. ',' .. a.data.step.y"), "1.5,2");
    // A fresh table every read: changing it leaves the object alone.
    lua.Run("s = a.data.step; s.x = 9");
    EXPECT_EQ(probe.step.x, 1.5f);
    lua.Run("a.data.step = {x = 3}");
    EXPECT_EQ(probe.step.x, 3.0f);
    EXPECT_EQ(probe.step.y, 0.0f);
    lua.Run("a.data.solid = 0");
    EXPECT_TRUE(probe.solid);

    LogCapture log;
    lua.Run("a.data.solid = nil");
    EXPECT_FALSE(probe.solid);
    EXPECT_NE(log.Take().find("[LuaBase][Warning]Argument 3 is nil on"), std::string::npos);

    // GameObject has no speed field; fields live only under data.
    const std::vector<size_t> before = FieldTableSizes();
    for (const char* name : {"speed", "nosuch", "[1]", "[true]", "[{}]"}) {
        const std::string key = name[0] == '[' ? name : std::string(".") + name;
        EXPECT_EQ(lua.Text("tostring(a.data" + key + ")"), "nil") << name;
    }
    lua.Run("a.data.nosuch = 5; a.data[7] = 1");
    EXPECT_EQ(lua.Text("tostring(rawget(a.data, 'nosuch')) .. tostring(a.data.nosuch)"), "nilnil");
    EXPECT_EQ(lua.Text("tostring(a.solid)"), "nil");
    // Misses never enter the name into a field table.
    EXPECT_EQ(FieldTableSizes(), before);
}

TEST(GameObjectTable, ObjectReaderTakesGameObjectsAndRefusesOtherClasses) {
    ScriptHarness lua;
    RegisterHandOut();
    RegisterWidget();
    Probe probe(6, 0);
    handedOut = &probe;
    lua.Run("a = t.get(); w = Widget()");
    EXPECT_EQ(lua.Number("t.x(a)"), 6);
    EXPECT_EQ(lua.Number("t.x({__self = a.data.__self})"), 6);

    struct Case {
        const char* argument;
        const char* line;
    };
    const Case cases[] = {
        {"nil", "[LuaBase][Warning]Argument 1 is nil on x"},
        {"5", "[LuaBase][Warning][class GameObject]Argument 1 is not a table"},
        {"{}", "[LuaBase][Warning] __self is not in the table"},
        {"w", "[LuaBase][Warning] Type base is not class GameObject Instead is class tarn::test::Widget."},
        // A forged type does not help: the handle knows its class.
        {"{__self = w.__self, type = 'class GameObject'}",
         "[LuaBase][Warning] Type base is not class GameObject Instead is class GameObject."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(lua.Number(std::string("t.x(") + c.argument + ")"), -99) << c.argument;
        EXPECT_NE(log.Take().find(c.line), std::string::npos) << c.argument;
    }
    // Nor does a Widget's table reach a game object's member.
    LogCapture log;
    EXPECT_EQ(lua.Number("GameObject.GetX(w)"), 0);
    EXPECT_EQ(TryRun(lua.L(), "GameObject.Kill(w)"),
              "[LUA]Could not call function because self reference is a nullpointer.");
    log.Take();
}

TEST(GameObjectTable, ReaderPopsOnlyWhenAsked) {
    ScriptHarness lua;
    lua_State* L = lua.L();
    lua_pushinteger(L, 1);
    lua_newtable(L);
    LogCapture log;
    EXPECT_EQ(LuaBase::Get<GameObject*>(L, false), nullptr);
    EXPECT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(LuaBase::Get<GameObject*>(L, true), nullptr);
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(CountOf(log.Take(), "[LuaBase][Warning] __self is not in the table\n"), 2u);
    lua_settop(L, 0);
}

TEST(GameObjectTable, ListReaderGivesNullForEntriesThatAreNoObjects) {
    ScriptHarness lua;
    RegisterHandOut();
    Probe probe(0, 0);
    handedOut = &probe;
    LogCapture log;
    // Three entries, two of them objects.
    EXPECT_EQ(lua.Number("t.count({t.get(), 7, t.get()})"), 32);
    EXPECT_EQ(lua.Number("t.count(5)"), 0);
    const std::string text = log.Take();
    EXPECT_NE(text.find("[LuaBase][Warning][class GameObject]Argument "), std::string::npos) << text;
    EXPECT_NE(text.find("[LuaBase][Warning] Expected a table of [GameObject*] Argument 1 is not a table"),
              std::string::npos)
        << text;
}

TEST(GameObjectTable, TablesOfADeletedObjectFindNothing) {
    ScriptHarness lua;
    RegisterHandOut();
    // The same storage twice, so the second object has the first one's address.
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    auto* first = new (storage) Probe(3, 0);
    handedOut = first;
    lua.Run("a = t.get(); d = a.data");
    EXPECT_EQ(lua.Number("a:GetX()"), 3);
    first->~Probe();
    auto* second = new (storage) Probe(8, 0);
    handedOut = second;

    LogCapture log;
    EXPECT_EQ(lua.Number("a:GetX()"), 0);
    EXPECT_EQ(TryRun(lua.L(), "a:Kill()"), "[LUA]Could not call function because self reference is a nullpointer.");
    EXPECT_EQ(lua.Number("t.x(a)"), -99);
    EXPECT_EQ(lua.Text("tostring(d.solid)"), "nil");
    lua.Run("d.solid = true");
    EXPECT_FALSE(second->solid);
    EXPECT_TRUE(second->alive);
    const std::string text = log.Take();
    ExpectNullFieldLines(text, "GameObject,bool>", "solid");
    // "__self" is a userdata still, one that holds nothing.
    EXPECT_EQ(text.find("No obj"), std::string::npos) << text;

    // The booked table is stale: the new object gets one of its own.
    lua.Run("b = t.get()");
    EXPECT_EQ(lua.Text("tostring(rawequal(a, b))"), "false");
    EXPECT_EQ(lua.Number("b:GetX()"), 8);
    EXPECT_EQ(lua.Number("a:GetX()"), 0);
    second->~Probe();
    EXPECT_EQ(lua.Number("b:GetX()"), 0);
}

TEST(GameObjectTable, ReusedSlotsAndErasedPoolsClearTheirTables) {
    ScriptHarness lua;
    RegisterHandOut();
    auto* pools = new PoolManager();
    pools->AddPool<Probe>(1);
    handedOut = pools->Create(Probe(1, 0));
    ASSERT_NE(handedOut, nullptr);
    lua.Run("first = t.get()");
    handedOut->Kill();
    EXPECT_EQ(pools->Create(Probe(2, 0)), handedOut);
    LogCapture log;
    EXPECT_EQ(lua.Number("first:GetX()"), 0);
    lua.Run("second = t.get()");
    EXPECT_EQ(lua.Text("tostring(rawequal(first, second))"), "false");
    EXPECT_EQ(lua.Number("second:GetX()"), 2);
    delete pools;
    EXPECT_EQ(lua.Number("second:GetX()"), 0);
    EXPECT_NE(TryRun(lua.L(), "second:SetX(1)"), "");
    log.Take();
}
