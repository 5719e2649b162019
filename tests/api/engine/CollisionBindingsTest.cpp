// g_collision's object queries over a few pooled objects of the current
// state: what they find, what they clip and whom they tell.
#include <gtest/gtest.h>

#include "objects/binding/GameObjectTables.h"
#include "tests/api/engine/PoolState.h"
#include "tests/objects/PoolRunState.h"
#include "tests/objects/ProbeObject.h"

using namespace tarn::test;

namespace {

// Blocks in one pool, creatures in another, the creatures also a group.
class ProbeState : public PoolRunState {
public:
    ProbeState() {
        blocks = poolManager.AddPool<Probe>(8);
        creatures = poolManager.AddPool<OtherProbe>(4);
        creatureGroup = poolManager.MakeGroup({static_cast<int16_t>(creatures)});
    }
    template <typename T>
    T* Add(GenericRect<float> box, bool solid) {
        T prototype(box.x, box.y);
        prototype.box = box;
        prototype.solid = solid;
        auto* made = static_cast<T*>(poolManager.Create<T>(prototype));
        poolManager.RebuildGroups();
        return made;
    }
    int blocks = 0;
    int creatures = 0;
    int32_t creatureGroup = 0;
};

// The object's table as the global `name`.
void Publish(ScriptHarness& lua, const char* name, GameObject* object) {
    PushGameObject(lua.L(), object, "GameObject");
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, name);
}

struct Scene {
    ScriptHarness lua;
    ProbeState* state = new ProbeState();
    Probe* hero = nullptr;
    Probe* wall = nullptr;      // solid, overlapping the hero
    Probe* ghost = nullptr;     // not solid, overlapping the hero
    Probe* far = nullptr;       // solid, beside the hero within three times its size
    Probe* dead = nullptr;      // overlapping, killed
    OtherProbe* bat = nullptr;  // a creature overlapping the hero, solid

    Scene() {
        Enter(lua, state);
        hero = state->Add<Probe>({0, 0, 10, 10}, true);
        wall = state->Add<Probe>({10, 0, 10, 10}, true);
        ghost = state->Add<Probe>({5, 5, 2, 2}, false);
        far = state->Add<Probe>({18, -2, 4, 4}, true);
        dead = state->Add<Probe>({1, 1, 2, 2}, true);
        dead->Kill();
        bat = state->Add<OtherProbe>({-3, -3, 4, 4}, true);
        state->poolManager.RebuildObjectList();
        state->poolManager.RebuildGroups();
        Publish(lua, "hero", hero);
        Publish(lua, "wall", wall);
        Publish(lua, "ghost", ghost);
        Publish(lua, "far", far);
        Publish(lua, "dead", dead);
        Publish(lua, "bat", bat);
        lua.Run(R"(
            function names(list)
              local known = {[hero] = "hero", [wall] = "wall", [ghost] = "ghost", [far] = "far",
                             [dead] = "dead", [bat] = "bat"}
              local out = {}
              for i, o in ipairs(list) do out[i] = known[o] or "?" end
              return table.concat(out, ",")
            end
            function clip(v) return v.x .. "," .. v.y .. "," .. v.z end
        )");
    }
};

}  // namespace

TEST(CollisionBindings, CollidingAndNearObjectsOfGroups) {
    Scene scene;
    ScriptHarness& lua = scene.lua;
    lua.Run("creatures = " + std::to_string(scene.state->creatureGroup));
    // Found objects come back as the tables scripts already hold.
    EXPECT_EQ(lua.Text("names(g_collision.GetCollidingObjects(hero, -1, false))"), "wall,ghost,bat");
    EXPECT_EQ(lua.Text("names(g_collision.GetCollidingObjects(hero, -1, true))"), "wall,bat");
    EXPECT_EQ(lua.Text("names(g_collision.GetCollidingObjects(hero, creatures, false))"), "bat");
    EXPECT_EQ(lua.Text("names(g_collision.GetCollidingObjects(bat, -1, true))"), "hero");
    // An index that is no group, and no object: empty tables, never nil.
    EXPECT_EQ(lua.Text("type(g_collision.GetCollidingObjects(hero, 7, false))"), "table");
    EXPECT_EQ(lua.Number("#g_collision.GetCollidingObjects(hero, 7, false)"), 0);
    EXPECT_EQ(lua.Number("#g_collision.GetCollidingObjects(nil, -1, false)"), 0);
    EXPECT_EQ(lua.Number("#g_collision.GetCollidingObjects(12, -1, false)"), 0);

    // Near: solid only and three times the box by default.
    EXPECT_EQ(lua.Text("names(g_collision.GetNearObjects(hero, -1))"), "wall,far,bat");
    EXPECT_EQ(lua.Text("names(g_collision.GetNearObjects(hero, -1, false))"), "wall,ghost,far,bat");
    EXPECT_EQ(lua.Text("names(g_collision.GetNearObjects(hero, -1, true, 1.0))"),
              lua.Text("names(g_collision.GetCollidingObjects(hero, -1, true))"));
    EXPECT_EQ(lua.Number("#g_collision.GetNearObjects(hero, 9)"), 0);
}

TEST(CollisionBindings, CheckCollisionOverAList) {
    Scene scene;
    ScriptHarness& lua = scene.lua;
    EXPECT_EQ(lua.Text("tostring(g_collision.CheckCollision({x=0, y=0, w=2, h=2}, hero, {hero, wall}, false))"),
              "false");
    EXPECT_EQ(lua.Text("tostring(g_collision.CheckCollision({x=0, y=0, w=2, h=2}, nil, {hero, wall}, false))"),
              "true");
    EXPECT_EQ(lua.Text("tostring(g_collision.CheckCollision({x=4, y=4, w=2, h=2}, hero, {hero, ghost}, true))"),
              "false");
    EXPECT_EQ(lua.Text("tostring(g_collision.CheckCollision({x=4, y=4, w=2, h=2}, hero, {hero, ghost}, false))"),
              "true");
    // Entries that are no live object are skipped.
    EXPECT_EQ(lua.Text("tostring(g_collision.CheckCollision({x=1, y=1, w=1, h=1}, nil, {dead, 5, 'x', {}}, false))"),
              "false");
}

TEST(CollisionBindings, AdjustCollisionStopsAtTheFirstSolidContact) {
    Scene scene;
    ScriptHarness& lua = scene.lua;
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollision({x=0, y=0}, 1, hero, {wall}))"), "0,0,-1");
    EXPECT_TRUE(scene.hero->touched.empty());
    // The ghost is not solid: moving into it is no contact.
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollision({x=1, y=0}, 1, ghost, {hero, ghost}))"), "0,0,4");
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollision({x=-20, y=0}, 1, far, {ghost}))"), "-20,0,-1");
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollision({x=2, y=0}, 0.5, hero, {ghost, wall}))"), "0,0,4");
    ASSERT_EQ(scene.hero->touched.size(), 2u);
    EXPECT_EQ(scene.hero->touched[1], scene.wall);
    ASSERT_EQ(scene.wall->touched.size(), 1u);
    EXPECT_EQ(scene.wall->touched[0], scene.hero);
    // No object to move: the velocity stays.
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollision({x=2, y=3}, 1, nil, {wall}))"), "2,3,-1");
}

TEST(CollisionBindings, AdjustCollisionIndependentClipsEachAxis) {
    Scene scene;
    ScriptHarness& lua = scene.lua;
    // Falling from above onto the wall: the vertical speed is clipped to
    // the gap, the horizontal one stays; four arguments mean step 0.2 and
    // solid objects only.
    scene.hero->box = {10, -15, 10, 10};
    lua.Run("v = g_collision.AdjustCollisionIndependent({x=0, y=10}, 1, hero, {wall, ghost})");
    EXPECT_EQ(lua.Number("v.z"), 0);
    EXPECT_LT(lua.Number("v.y"), 10);
    EXPECT_GE(lua.Number("v.y"), 0);
    EXPECT_EQ(lua.Number("v.x"), 0);
    EXPECT_FALSE(scene.wall->touched.empty());
    // Moving left into the wall from its right.
    scene.hero->box = {21, 0, 10, 10};
    lua.Run("v = g_collision.AdjustCollisionIndependent({x=-5, y=0}, 1, hero, {wall}, 0.5, true)");
    EXPECT_EQ(lua.Number("v.z"), 3);
    EXPECT_GT(lua.Number("v.x"), -5);
    // Nothing in the way, and a zero velocity.
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollisionIndependent({x=0, y=-5}, 1, hero, {ghost}))"), "0,-5,-1");
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollisionIndependent({x=0, y=0}, 1, hero, {wall}))"), "0,0,-1");
    EXPECT_EQ(lua.Text("clip(g_collision.AdjustCollisionIndependent({x=1, y=1}, 1, nil, {wall}))"), "1,1,-1");
}

TEST(CollisionBindings, WithoutAStateTheObjectQueriesAnswerEmpty) {
    ScriptHarness lua;
    LogCapture log;
    EXPECT_EQ(lua.Number("#g_collision.GetCollidingObjects(nil, -1, false)"), 0);
    EXPECT_EQ(lua.Number("#g_collision.GetNearObjects(nil, -1)"), 0);
    const std::string text = log.Take();
    EXPECT_NE(text.find("[g_collision][Warning] No state for GetCollidingObjects; no objects"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[g_collision][Warning] No state for GetNearObjects; no objects"), std::string::npos) << text;
}
