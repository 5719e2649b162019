// LuaObject from scripts: the constructor, the hooks and what their answers
// mean, its methods and fields, and tables that outlive their objects.
#include <gtest/gtest.h>

#include "api/game/GameObjectMethods.h"
#include "objects/binding/GameObjectTables.h"
#include "script/runtime/LuaCaller.h"
#include "tests/api/engine/PoolState.h"
#include "tests/objects/ProbeObject.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

TEST(LuaObjectScript, ConstructorPutsTheObjectInTheCurrentStatesPool) {
    ScriptHarness lua;
    // No state yet, and then a state without a LuaObject pool.
    EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil");
    Enter(lua, lua.engine.Make("menu"));
    EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil");

    auto* state = new PoolState(3);
    Enter(lua, state);
    // The box starts at the given x and y, with width and height 1.
    lua.Run("o = LuaObject(10, 20); b = o:GetBox()");
    EXPECT_EQ(lua.Text("b.x .. ',' .. b.y .. ',' .. b.w .. ',' .. b.h"), "10,20,1,1");
    EXPECT_EQ(lua.Text("tostring(o.data.active) .. o.type"), "trueclass LuaObject");
    // The table shares the class metatable and is booked in the state's registry under its id.
    EXPECT_EQ(lua.Text("tostring(getmetatable(o) == LuaObject and " + Refs(state) + "[o.id] == o)"), "true");
    EXPECT_EQ(lua.Text("tostring(rawequal(o:GetMyObj(), o))"), "true");
    // The id is the address of the pooled object in slot 0.
    EXPECT_EQ(static_cast<uintptr_t>(lua.Number("o.id")), reinterpret_cast<uintptr_t>(state->Slot(0)));
    EXPECT_EQ(lua.Number("o:GetPoolIndex()"), 0);
    EXPECT_TRUE(state->Slot(0)->active);
    EXPECT_EQ(MasterGC<LuaObject>::EntryOf(state->Slot(0)).count, 1);
    // The object is registered once and is not owned by the script: the pool keeps it.
    EXPECT_FALSE(MasterGC<LuaObject>::EntryOf(state->Slot(0)).owned);

    lua.Run("p = LuaObject(3.7, -2.5)");
    // Coordinates are truncated toward zero, so 3.7 becomes 3 and -2.5 becomes -2.
    EXPECT_EQ(lua.Text("p:GetX() .. ',' .. p:GetY()"), "3,-2");
    {
        LogCapture log;
        // A single argument lands in y while x reads 0, with a warning that argument 1 is nil.
        // With three arguments, further down, x and y come from the last two.
        lua.Run("q = LuaObject(5)");
        EXPECT_NE(log.Take().find("[LuaBase][Warning]Argument 1 is nil on LuaObject"), std::string::npos);
        EXPECT_EQ(lua.Text("q:GetX() .. ',' .. q:GetY()"), "0,5");
    }
    {
        LogCapture log;
        // o, p and q fill the three slots, so a fourth call gets nil and an error.
        EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil");
        EXPECT_NE(log.Take().find("[ERROR] Maximum pool reached - LuaObject"), std::string::npos);
    }
    // A killed object's slot is the lowest free one.
    lua.Run("o:Kill(); r = LuaObject(1, 2, 3)");
    // LuaObject(1, 2, 3) reads 2 and 3 as x and y, and takes slot 0, which Kill freed.
    EXPECT_EQ(lua.Text("r:GetX() .. ',' .. r:GetY() .. ',' .. r:GetPoolIndex()"), "2,3,0");
}

TEST(LuaObjectScript, HookAnswersDecideLifeAndTypeThroughTheFrameLoop) {
    ScriptHarness lua("", kStartScreen);
    // Eight slots with five used, so the five objects take slots 0 to 4 in the order they were
    // made.
    auto* state = new PoolState(8);
    Enter(lua, state);
    lua.Run(R"(
        updates, renders, dts = {}, {}, {}
        local hooks = {
          {"missing", nil},
          {"false", function(self) return false end},
          {"true", function(self) return true end},
          {"nil", function(self) end},
          {"error", function(self) error("broken hook") end},
        }
        -- All made first: a slot whose object answers dead is free for the next.
        local objects = {}
        for i = 1, #hooks do objects[i] = LuaObject(0, 0) end
        for i, entry in ipairs(hooks) do
          local o, name, hook = objects[i], entry[1], entry[2]
          o.OnUpdate = function(self, dt) updates[name] = (updates[name] or 0) + 1; dts[name] = dt end
          o.OnRender = function(self) renders[name] = (renders[name] or 0) + 1 end
          o.OnIsDead = hook
          o.OnIs = hook
        end
    )");

    struct Case {
        const char* name;
        int code;   // of the native call of the hook
        bool dead;  // IsDead, and Is of a foreign type number
    };
    // Only a missing hook or an explicit false counts as alive. True, nil and an error all count
    // as dead, and the native call returns codes 1, -3 and -2 for them.
    const Case cases[] = {
        {"missing", 0, false}, {"false", 0, false}, {"true", 1, true}, {"nil", -3, true}, {"error", -2, true},
    };
    LogCapture log;
    // Two frames, so each living object is updated and drawn twice.
    lua.engine.Steps(2);
    const std::string text = log.Take();
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        LuaObject* object = state->Slot(i);
        // Calls the hook again directly to read the code of the call.
        EXPECT_EQ(CallFromField("OnIsDead", object), c.code) << c.name;
        EXPECT_EQ(object->IsDead(), c.dead) << c.name;
        // A foreign type number gets the same answer, because OnIs is the same function as
        // OnIsDead.
        EXPECT_EQ(object->Is(12345), c.dead) << c.name;
        // Its own type number matches whatever the hook answers.
        EXPECT_TRUE(object->Is(TypeId<LuaObject>())) << c.name;
        // Only the living are updated and drawn, once a frame.
        const std::string counts = lua.Text("tostring(updates['" + std::string(c.name) + "']) .. ',' .. tostring(renders['" +
                                            c.name + "'])");
        EXPECT_EQ(counts, c.dead ? "nil,nil" : "2,2") << c.name;
    }
    // OnUpdate receives the engine's delta time, compared here as a float.
    EXPECT_EQ(lua.Number("dts.missing"), static_cast<float>(Game::Engine().GetDeltaTime()));
    EXPECT_NE(text.find("broken hook"), std::string::npos);
    // After the frames, only the two living objects are listed.
    EXPECT_EQ(lua.Number("#g_state.GetObjectFromPool(-1)"), 2);
}

TEST(LuaObjectScript, KillDestroyAndTheActiveField) {
    ScriptHarness lua;
    auto* state = new PoolState(4);
    Enter(lua, state);
    lua.Run(R"(
        asked = 0
        o = LuaObject(0, 0)
        function o:OnIsDead() asked = asked + 1; return false end
    )");
    LuaObject* object = state->Slot(0);
    EXPECT_FALSE(object->IsDead());
    // IsDead asked the hook once.
    EXPECT_EQ(lua.Number("asked"), 1);
    lua.Run("o:Kill()");
    EXPECT_TRUE(object->IsDead());
    EXPECT_EQ(lua.Text("tostring(o:IsDead()) .. tostring(o.data.active)"), "truefalse");
    // Once the object is killed, the hook is no longer asked: the count stays 1.
    EXPECT_EQ(lua.Number("asked"), 1);
    // Back while its slot has not been reused.
    lua.Run("o.data.active = true");
    // Writing active as true revives the object.
    EXPECT_FALSE(object->IsDead());
    // Destroy clears the native active flag.
    lua.Run("o:Destroy()");
    EXPECT_FALSE(object->active);
    lua.Run("o.data.active = true; o:destroy()");
    // The class's destroy only unbooks the table: the object lives on, and
    // its hooks are no longer found.
    EXPECT_TRUE(object->active);
    // After destroy, the id maps to nothing in the state's registry.
    EXPECT_EQ(lua.Text("tostring(" + Refs(state) + "[o.id])"), "nil");
    const double before = lua.Number("asked");
    EXPECT_FALSE(object->IsDead());
    EXPECT_EQ(lua.Number("asked"), before);
}

TEST(LuaObjectScript, MethodsAndFields) {
    ScriptHarness lua;
    auto* state = new PoolState(4);
    Enter(lua, state);
    lua.Run(R"(
        o = LuaObject(0, 37)
        other = LuaObject(5, 5)
        function o:OnNotifyDamage(...) damage = {select('#', ...), self, ...} end
        function o:OnNotifyCollision(...) touched = {select('#', ...), self, ...} end
        function o:OnRender() drawn = true end
        function o:OnUpdate(dt) updated = dt end
    )");
    // Indices wrap into 0 to 3: 5 stores at 1, and -1 stores at 3.
    lua.Run("o:SetData(5, 1.5); o:SetData(-1, 2.0)");
    EXPECT_EQ(lua.Text("o:GetData(1) .. ',' .. o:GetData(3)"), "1.5,2");
    // A second argument of true adds to the speed: (1, 2) plus (1, 1) gives (2, 3). SetStep with
    // only x leaves step y reading 0.
    lua.Run("o:SetSpeed({x = 1, y = 2}); o:SetSpeed({x = 1, y = 1}, true); o:SetStep({x = 4})");
    EXPECT_EQ(lua.Text("o:GetSpeed().x .. o:GetSpeed().y .. o.data.speed.y .. o:GetStep().x .. o.data.step.y"), "23340");
    // Any true value sets a flag, including 1. Perspective is truncated to an integer, so 500.7
    // becomes 500.
    lua.Run("o.data.solid = true; o.data.forceUpdate = true; o.data.forceRender = 1; o.data.perspective = 500.7");
    LuaObject* object = state->Slot(0);
    EXPECT_TRUE(object->solid && object->forceUpdate && object->forceRender);
    EXPECT_EQ(object->perspective, 500);
    EXPECT_EQ(lua.Text("tostring(o:GetSolid()) .. o:hasPerspective()"), "true500");

    // The amount never reaches the hook: 7 and 0 make the same call.
    for (const char* amount : {"7", "0"}) {
        lua.Run(std::string("damage = nil; o:NotifyDamage(other, ") + amount + ")");
        // The hook gets one argument after self, the other object.
        EXPECT_EQ(lua.Text("damage[1] .. tostring(rawequal(damage[2], o)) .. tostring(rawequal(damage[3], other))"),
                  "1truetrue")
            << amount;
    }
    // A null source reaches the hook as nil, still as its single argument.
    object->NotifyDamage(nullptr, 7);
    EXPECT_EQ(lua.Text("damage[1] .. tostring(damage[3])"), "1nil");
    lua.Run("o:NotifyCollision(other); o:Render(); o:Update(0.5)");
    EXPECT_EQ(lua.Text("touched[1] .. tostring(rawequal(touched[3], other)) .. tostring(drawn) .. updated"),
              "1truetrue0.5");
    // With no OnIs set, Is matches only the object's own type number.
    EXPECT_EQ(lua.Text("tostring(o:Is(Typeof('LuaObject'))) .. tostring(o:Is(999))"), "truefalse");

    // Drawn under its perspective, or under its y when that is 0.
    lua.engine.Steps(1);
    // The object is filed in the state's depth map under its perspective, 500.
    ASSERT_EQ(state->depthMap.count(500), 1u);
    EXPECT_EQ(state->depthMap[500].front(), object);
    lua.Run("o.data.perspective = 0");
    lua.engine.Steps(1);
    // With perspective 0, it is filed under its y instead, 37.
    ASSERT_EQ(state->depthMap.count(37), 1u);
    EXPECT_EQ(state->depthMap[37].front(), object);

    // Unknown names read nil and are not stored.
    lua.Run("o.data.nosuch = 1");
    // The unknown data field was not stored, and active does not exist directly on the table.
    EXPECT_EQ(lua.Text("tostring(o.data.nosuch) .. tostring(o.active)"), "nilnil");
}

TEST(LuaObjectScript, NotifyInPoolReachesOnlyATableStillBookedForTheSlot) {
    ScriptHarness lua;
    // One slot, so the second object reuses the first one's slot.
    auto* state = new PoolState(1);
    Enter(lua, state);
    lua.Run(R"(
        placed = {}
        function LuaObject:OnNotifyInPool(index) placed[#placed + 1] = {self, index, self:GetX()} end
        first = LuaObject(4, 0)
    )");
    // A fresh slot has no table yet when the object is placed.
    EXPECT_EQ(lua.Number("#placed"), 0);
    lua.Run("first:Kill(); second = LuaObject(9, 0)");
    // The earlier occupant's table is still booked: its hook runs, and
    // already finds no object behind itself.
    EXPECT_EQ(lua.Number("#placed"), 1);
    // The hook ran on first's table with index 0, and GetX there read 0, neither 4 nor 9.
    EXPECT_EQ(lua.Text("tostring(rawequal(placed[1][1], first)) .. placed[1][2] .. placed[1][3]"), "true00");
    // The old table stays detached after the slot is reused: it reads 0, not the new occupant's 9.
    EXPECT_EQ(lua.Number("first:GetX()"), 0);
    EXPECT_EQ(lua.Number("second:GetX()"), 9);
}

TEST(LuaObjectScript, GameObjectConstructorTurnsAReferenceBackIntoATable) {
    ScriptHarness lua;
    auto* state = new PoolState(2);
    Enter(lua, state);
    lua.Run(R"(
        updates = 0
        o = LuaObject(6, 7)
        function o:OnUpdate() updates = updates + 1 end
        o.data.forceRender = true
    )");
    lua.engine.Steps(1);
    // One step gives one call of o's OnUpdate.
    EXPECT_EQ(lua.Number("updates"), 1);
    // GetMyRef gives the object's reference, and GameObject builds a new table for it.
    lua.Run("t = GameObject(o:GetMyRef())");
    EXPECT_EQ(lua.Text("tostring(rawequal(t, o)) .. tostring(t.id == o.id) .. t:GetX() .. t.type"),
              "falsetrue6class GameObject");
    // The registry now holds t under that id, in place of o.
    EXPECT_EQ(lua.Text("tostring(" + Refs(state) + "[o.id] == t)"), "true");
    // The hooks were on the replaced table.
    lua.engine.Steps(1);
    // No further update call: the object's hooks are looked up through the booked table, which is
    // now t.
    EXPECT_EQ(lua.Number("updates"), 1);
    EXPECT_EQ(lua.Text("tostring(t:forceRender()) .. tostring(t:forceUpdate()) .. t:GetHash()"),
              "truefalse" + std::to_string(TypeId<LuaObject>()));
    // Through GameObject's data, solid and step are readable but speed is not.
    EXPECT_EQ(lua.Text("type(t.data.solid) .. type(t.data.step) .. tostring(t.data.speed)"), "booleantablenil");
    // With two arguments the reference is the last one; its object's y is 7.
    EXPECT_EQ(lua.Number("GameObject(5, o.id):GetY()"), 7);
    EXPECT_EQ(lua.Text("tostring(rawget(GameObject, 'destroy')) .. tostring(rawget(GameObject, '__gc'))"), "nilnil");
    // GameObject has no destroy of its own, so the call raises an error.
    EXPECT_NE(TryRun(lua.L(), "t:destroy()"), "");

    LogCapture log;
    // Zero, an unknown number, an offset id and no argument at all each fail to resolve. The empty
    // call also warns that argument 1 is nil.
    for (const char* ref : {"0", "12345", "o.id + 8", ""})
        EXPECT_NE(TryRun(lua.L(), std::string("GameObject(") + ref + ")").find("[LUA] on RegisterObject, null reference."),
                  std::string::npos)
            << ref;
    EXPECT_NE(log.Take().find("[LuaBase][Warning]Argument 1 is nil on GameObject"), std::string::npos);
}

TEST(LuaObjectScript, TypeNamesAndTheStatesObjects) {
    ScriptHarness lua;
    auto* state = new PoolState(3);
    Enter(lua, state);
    // A pool with no objects gives an empty table, not nil.
    EXPECT_EQ(lua.Text("tostring(next(g_state.GetObjectFromPool(-1)))"), "nil");
    lua.Run("a = LuaObject(1, 0); b = LuaObject(2, 0); c = LuaObject(3, 0); b:Kill()");
    lua.Run("live = g_state.GetObjectFromPool(-1)");
    // The killed b is left out, and the rest come in slot order.
    EXPECT_EQ(lua.Text("#live .. tostring(rawequal(live[1], a)) .. tostring(rawequal(live[2], c))"), "2truetrue");
    // Pool number 7 gives an empty table here.
    EXPECT_EQ(lua.Text("tostring(next(g_state.GetObjectFromPool(7)))"), "nil");
    // GetTicks reads the running state's frame counter.
    EXPECT_EQ(lua.Number("g_state.GetTicks()"), static_cast<double>(state->GetFrameCounter()));

    const double number = TypeId<LuaObject>();
    EXPECT_EQ(lua.Number("Typeof('LuaObject')"), number);
    // The name is accepted with or without the "class " prefix, so an object's type field works
    // directly.
    EXPECT_EQ(lua.Number("Typeof('class LuaObject')"), number);
    EXPECT_EQ(lua.Number("Typeof(a.type)"), number);
    EXPECT_EQ(lua.Text("Typename(Typeof('LuaObject'))"), "LuaObject");
    // An unknown name gives 0, and an unknown number gives an empty string.
    EXPECT_EQ(lua.Number("Typeof('NoSuchClass')"), 0);
    EXPECT_EQ(lua.Text("'[' .. Typename(4242) .. ']'"), "[]");
    // Typeof and Typename are globals, not members of g_state.
    EXPECT_EQ(lua.Text("tostring(g_state.Typeof) .. tostring(g_state.Typename)"), "nilnil");
}

TEST(LuaObjectScript, TablesKeptAfterTheirStateIsGoneAreSafe) {
    ScriptHarness lua;
    auto* state = new PoolState(2);
    Enter(lua, state);
    lua.Run("kept = LuaObject(4, 4); keptData = kept.data; ref = kept.id");
    state->finished = true;
    // The finished state leaves the stack within two steps, and its pool goes with it.
    lua.engine.Steps(2);
    ASSERT_TRUE(Game::Engine().GetStack().empty());

    LogCapture log;
    // Reads still answer (GetX gives 0, IsDead gives false), but Kill raises the null self error.
    EXPECT_EQ(lua.Number("kept:GetX()"), 0);
    EXPECT_EQ(lua.Text("tostring(kept:IsDead())"), "false");
    EXPECT_EQ(TryRun(lua.L(), "kept:Kill()"), "[LUA]Could not call function because self reference is a nullpointer.");
    // Data reads nil, and a write only logs, as checked below.
    EXPECT_EQ(lua.Text("tostring(keptData.active)"), "nil");
    lua.Run("keptData.active = true");
    // The stored reference no longer resolves to an object.
    EXPECT_NE(TryRun(lua.L(), "GameObject(ref)"), "");
    const std::string text = log.Take();
    ExpectNullFieldLines(text, "LuaObject,bool>", "active");
}

TEST(LuaObjectScript, SharedMethodSetOfAScriptGameObjectClass) {
    ScriptHarness lua;
    // The factory returns null, so Probe's own constructor can make nothing.
    RegisterBorrowedClass<Probe>("Probe", [](lua_State*) -> Probe* { return nullptr; });
    // Adds the shared game object method set to Probe's class.
    RegisterGameObjectClass<Probe>("Probe");
    static Probe probe(2, 3);
    probe.solid = true;
    CreateGlobalTable("t");
    // The lambda has no capture, so it reaches probe through its static storage. Each call
    // registers the same object as a Probe table.
    RegisterTableFunction("t", "probe", [] { RegisterObject<Probe>(SharedLuaState(), &probe, "Probe", true); });
    lua.Run("p = t.probe()");
    // The table's id equals the reference GetMyRef returns.
    EXPECT_EQ(lua.Text("p.type .. tostring(p.id == p:GetMyRef())"), "class Probetrue");
    EXPECT_EQ(lua.Number("p:GetHash()"), TypeId<Probe>());
    EXPECT_EQ(lua.Text("tostring(p:Is(p:GetHash())) .. tostring(p:Is(1337))"), "truefalse");
    // With a second argument of true, false leaves solid set; without it, false clears solid.
    lua.Run("p:SetSolid(false, true)");
    EXPECT_TRUE(probe.solid);
    lua.Run("p:SetSolid(false)");
    EXPECT_FALSE(probe.solid);
    // With true and only x given, x ends at 3, while y reads 3 and w reads 8.
    lua.Run("p:SetBox({x = 1}, true)");
    EXPECT_EQ(probe.box.x, 3.0f);
    EXPECT_EQ(probe.box.y, 3.0f);
    EXPECT_EQ(probe.box.w, 8.0f);
    // Writes through data reach the native speed and solid fields.
    lua.Run("p.data.speed = {x = 1, y = 2}; p.data.solid = true");
    EXPECT_EQ(probe.speed.y, 2.0f);
    EXPECT_TRUE(probe.solid);
    probe.forceRender = true;
    // These methods read the native fields directly, and step x reads 0.
    EXPECT_EQ(lua.Text("tostring(p:canForceRender()) .. tostring(p:canForceUpdate()) .. p.data.step.x"), "truefalse0");
    // Its constructor finds no object: the null-reference error.
    EXPECT_NE(TryRun(lua.L(), "Probe(1)").find("[LUA] on RegisterObject, null reference."), std::string::npos);
}
