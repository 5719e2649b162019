// What the game's script API registers, in which order, and the game's
// additions to g_camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "api/game/GameObjectMethods.h"
#include "api/game/GameRegistrars.h"
#include "engine/camera/Camera.h"
#include "game/flow/LuaGameState.h"
#include "objects/LuaObject.h"
#include "script/binding/FieldAccess.h"
#include "tests/objects/ProbeObject.h"
#include "tests/script/binding/BindingFixtures.h"

using namespace tarn::test;

namespace {

// The bound functions of a global table in the order they were registered
// (their places in the closure list), as "table.name".
std::vector<std::pair<size_t, std::string>> BoundFunctions(lua_State* L, const std::string& table) {
    // Walks the table with lua_next and keeps only entries whose key is a string and whose value
    // is a C function with a first upvalue that is a userdata exactly sizeof(size_t) long; that
    // number is read as the function's slot. Functions without such an upvalue are left out. The
    // stack is left as it was found.
    std::vector<std::pair<size_t, std::string>> bound;
    lua_getfield(L, LUA_GLOBALSINDEX, table.c_str());
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // The string test comes first so that lua_tostring below never converts a numeric key in
        // place, which would confuse lua_next. lua_getupvalue pushes nothing when there is no
        // first upvalue, so the pop inside this branch only matches a push that happened.
        if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1) && lua_getupvalue(L, -1, 1)) {
            // With the upvalue on top, the value sits at -2 and the key at -3, which is why the
            // name is read from -3.
            if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(size_t))
                bound.emplace_back(*static_cast<size_t*>(lua_touserdata(L, -1)), table + "." + lua_tostring(L, -3));
            // Drops the upvalue and leaves the function on top.
            lua_pop(L, 1);
        }
        // Drops the value but keeps the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
    }
    // Removes the table pushed by lua_getfield.
    lua_pop(L, 1);
    return bound;
}

// The names of the tables' bound functions, all in one registration order.
std::vector<std::string> RegistrationOrder(lua_State* L, const std::vector<std::string>& tables) {
    // Merges the slots of several tables so their functions can be compared across tables. For
    // example, a slot 7 in g_state and a slot 5 in LuaGameState come out as LuaGameState first.
    std::vector<std::pair<size_t, std::string>> all;
    for (const std::string& table : tables) {
        auto bound = BoundFunctions(L, table);
        all.insert(all.end(), bound.begin(), bound.end());
    }
    // Pairs sort by slot first, so names only decide the order when two slots are equal.
    std::sort(all.begin(), all.end());
    std::vector<std::string> names;
    // rfind with position 0 is a prefix test. It drops every "_G." entry except Typeof and
    // Typename, so the engine's other globals do not enter the expected lists.
    for (auto& [slot, name] : all)
        // Of the plain globals, only the game's own.
        if (name.rfind("_G.", 0) != 0 || name == "_G.Typeof" || name == "_G.Typename")
            names.push_back(name);
    return names;
}

// Builds names in the same "table.name" form that BoundFunctions produces, keeping the given
// order.
std::vector<std::string> Prefixed(const std::string& table, const std::vector<std::string>& names) {
    std::vector<std::string> prefixed;
    for (const std::string& name : names)
        prefixed.push_back(table + "." + name);
    return prefixed;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// The expected list holds one order across all five tables. It checks both each table's contents
// and where the tables interleave: LuaObject's set, then the three state functions, then
// GameObject's set, then the two globals and GetObjectFromPool.
TEST(GameRegistration, TheLuaStartRegistersItsClassesAndTablesInOrder) {
    ScriptHarness lua;
    std::vector<std::string> expected;
    Append(expected, Prefixed("LuaObject", {"Destroy", "Kill", "SetX", "SetY", "GetY", "GetX", "GetSolid", "SetSolid",
                                            "SetWidth", "GetWidth", "SetHeight", "GetHeight", "SetBox", "GetBox",
                                            "GetPoolIndex", "GetMyRef", "GetMyObj", "SetSpeed", "GetSpeed", "SetStep",
                                            "GetStep", "SetData", "GetData", "NotifyDamage", "NotifyCollision",
                                            "Render", "Update", "IsDead", "Is", "hasPerspective"}));
    Append(expected, {"LuaGameState.Setup", "g_state.Signal", "g_state.GetTicks"});
    Append(expected, Prefixed("GameObject", {"Is", "GetMyRef", "GetHash", "SetX", "SetY", "GetY", "GetX", "SetWidth",
                                             "GetWidth", "SetHeight", "GetHeight", "SetBox", "GetBox", "GetSolid",
                                             "SetSolid", "Kill", "SetSpeed", "GetSpeed", "SetStep", "GetStep",
                                             "SetData", "GetData", "hasPerspective", "forceRender", "forceUpdate",
                                             "NotifyDamage", "NotifyCollision", "Render", "Update", "IsDead"}));
    Append(expected, {"_G.Typeof", "_G.Typename", "g_state.GetObjectFromPool"});
    // Passing all five tables at once makes any function registered out of turn show up as a
    // difference in position, not only as a missing name.
    EXPECT_EQ(RegistrationOrder(lua.L(), {"LuaObject", "LuaGameState", "GameObject", "g_state", "_G"}), expected);
    // The fields of each class.
    EXPECT_EQ(lua.Text("tostring(LuaGameState.canClose)"), "nil");
    using Bools = TypeObserver<LuaObject, bool>;
    // The count of four together with the four Has checks pins the exact set of bool fields.
    EXPECT_EQ(Bools::Fields().size(), 4u);  // solid, forceUpdate, active, forceRender
    EXPECT_TRUE(Bools::Has("solid") && Bools::Has("active") && Bools::Has("forceUpdate") && Bools::Has("forceRender"));
    EXPECT_TRUE((TypeObserver<LuaObject, int32_t>::Has("perspective")));
    EXPECT_TRUE((TypeObserver<LuaGameState, bool>::Has("canClose")));
    // GameObject registers only step as a point field. Probe, in the next test, has speed as well.
    EXPECT_EQ((TypeObserver<GameObject, GenericPoint<float>>::Fields().size()), 1u);  // step, no speed
}

TEST(GameRegistration, AScriptGameObjectClassGetsTheSharedSetInItsOrder) {
    ScriptHarness lua;
    // The factory returns nullptr, so this registers the class without any instance being made.
    // The order asserted below starts with GetX ahead of Is, unlike GameObject's list.
    RegisterBorrowedClass<Probe>("Probe", [](lua_State*) -> Probe* { return nullptr; });
    RegisterGameObjectClass<Probe>("Probe");
    EXPECT_EQ(RegistrationOrder(lua.L(), {"Probe"}),
              Prefixed("Probe", {"GetX", "Is", "GetMyRef", "GetHash", "SetX", "SetY", "GetY", "SetWidth", "GetWidth",
                                 "SetHeight", "GetHeight", "SetBox", "GetBox", "GetSolid", "SetSolid", "Kill",
                                 "hasPerspective", "canForceRender", "canForceUpdate", "NotifyDamage",
                                 "NotifyCollision", "Render", "Update", "IsDead"}));
    EXPECT_TRUE((TypeObserver<Probe, bool>::Has("solid")));
    EXPECT_TRUE((TypeObserver<Probe, GenericPoint<float>>::Has("speed")));
    EXPECT_TRUE((TypeObserver<Probe, GenericPoint<float>>::Has("step")));
}

TEST(GameRegistration, TheGameApiMakesItsTablesAfreshAndExtendsTheCamera) {
    ScriptHarness lua;
    // Seeds each game table with a stale marker and puts a key on g_camera, to show which tables
    // are made afresh and which are extended.
    lua.Run(R"(
        for _, name in ipairs({"g_map", "g_level", "g_maker", "g_engine", "g_controls", "g_player"}) do
          _G[name] = {stale = true}
        end
        g_camera.kept = 1
    )");
    // The six tables come back as new tables without the stale key, while g_camera keeps its kept
    // key.
    RegisterGameScriptApi();
    for (const char* table : {"g_map", "g_level", "g_maker", "g_engine", "g_controls", "g_player"})
        EXPECT_EQ(lua.Text(std::string("type(") + table + ") .. tostring(" + table + ".stale)"), "tablenil") << table;
    EXPECT_EQ(lua.Number("g_camera.kept"), 1);
    // The key constants count 0 to 8 in this order, so TE_KEY_B is 8, after SELECT at 7.
    const std::pair<const char*, int> keys[] = {{"TE_KEY_UP", 0},    {"TE_KEY_DOWN", 1},  {"TE_KEY_LEFT", 2},
                                                {"TE_KEY_RIGHT", 3}, {"TE_KEY_A", 4},     {"TE_KEY_X", 5},
                                                {"TE_KEY_PAUSE", 6}, {"TE_KEY_SELECT", 7}, {"TE_KEY_B", 8}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(lua.Number(std::string("g_controls.") + key), value) << key;
    // Added after whatever the engine put there.
    const std::vector<std::string> camera = RegistrationOrder(lua.L(), {"g_camera"});
    // Guards the camera.end() - 4 below, which needs at least four entries.
    ASSERT_GE(camera.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(camera.end() - 4, camera.end()),
              Prefixed("g_camera", {"SetFollowPlayer", "SetFollowNothing", "isInsideUpdate", "forcePosition"}));
    // The Lua-start part is left alone.
    EXPECT_EQ(lua.Text("type(g_state.GetTicks) .. type(LuaObject) .. type(Typeof)"), "functiontablefunction");
}

TEST(GameRegistration, WithoutAGlobalCameraTheAdditionsAreRefused) {
    ScriptHarness lua;
    lua.Run("g_camera = nil");
    LogCapture log;
    RegisterGameScriptApi();
    // One "No table g_camera" line for each of the four camera additions, and g_camera is not
    // created as a side effect.
    EXPECT_EQ(CountOf(log.Take(), "No table g_camera\n"), 4u);
    EXPECT_EQ(lua.Text("type(g_camera)"), "nil");
}

TEST(CameraAdditions, UpdateZoneTestPositionAndFollowing) {
    ScriptHarness lua;
    RegisterGameScriptApi();
    Camera& camera = Camera::GetInstance();
    // The zone spans x 10..110 and y 20..70 with both edges inside. So x = 110 and y = 70 pass,
    // while 111, 9.5 and 70.5 fail. Width and height play no part: a 500 by 500 rect at (110, 30)
    // still passes.
    camera.updateZone = {10, 20, 100, 50};
    const std::pair<const char*, bool> rects[] = {
        {"{x = 110, y = 30, w = 500, h = 500}", true}, {"{x = 111, y = 30}", false}, {"{x = 10, y = 20}", true},
        {"{x = 9.5, y = 20}", false},                  {"{x = 50, y = 70}", true},   {"{x = 50, y = 70.5}", false},
        {"{}", false},                                 {"nil", false},
    };
    for (const auto& [rect, inside] : rects)
        EXPECT_EQ(lua.Text(std::string("tostring(g_camera.isInsideUpdate(") + rect + "))"), inside ? "true" : "false")
            << rect;

    // The position is truncated toward zero: 10.7 gives 10 and -3.2 gives -3, not -4.
    lua.Run("g_camera.forcePosition({x = 10.7, y = -3.2})");
    EXPECT_EQ(camera.rect.x, 10);
    EXPECT_EQ(camera.rect.y, -3);

    // Following: the engine camera follows nothing and takes the smoothing;
    // the optional arguments take their defaults without a word.
    GenericRect<float> box{1, 2, 3, 4};
    LogCapture log;
    for (const char* call : {"g_camera.SetFollowPlayer(true)", "g_camera.SetFollowNothing(true)",
                             "g_camera.SetFollowPlayer(true, true, {x = 3, y = 4})"}) {
        // Each round starts from a followed box without smoothing, so the call alone must clear
        // the follow and switch smoothing on.
        camera.FollowObject(&box, false);
        lua.Run(call);
        EXPECT_EQ(camera.GetFollowObject(), nullptr) << call;
        EXPECT_TRUE(camera.smoothing) << call;
    }
    // Here smoothing starts on. SetFollowNothing with no argument clears the followed rect and
    // turns smoothing off.
    camera.FollowRect(&box, true);
    lua.Run("g_camera.SetFollowNothing()");
    EXPECT_EQ(camera.GetFollowRect(), nullptr);
    EXPECT_FALSE(camera.smoothing);
    // An empty log shows that leaving out the optional arguments raises no warning.
    EXPECT_EQ(log.Take(), "");
}

TEST(GameRegistration, TheSmallTablesAndTheMapHoldTheirFunctionsInOrder) {
    ScriptHarness lua;
    RegisterGameScriptApi();
    EXPECT_EQ(RegistrationOrder(lua.L(), {"g_engine"}), Prefixed("g_engine", {"ClearLocale", "RegisterLocale", "tr"}));
    EXPECT_EQ(RegistrationOrder(lua.L(), {"g_controls"}),
              Prefixed("g_controls", {"KeyPress", "IsKeyDown", "IsKeyUp", "KeyRelease", "clear"}));
    // SetTile comes among g_level's registrations, after the other seventeen.
    const std::vector<std::string> map = RegistrationOrder(lua.L(), {"g_map", "g_level"});
    std::vector<std::string> mapOnly;
    for (const std::string& name : map)
        if (name.rfind("g_map.", 0) == 0)
            mapOnly.push_back(name);
    EXPECT_EQ(mapOnly, Prefixed("g_map", {"SeekTile", "GetTileInfo", "ShowCylinder", "SetParallaxMulX",
                                          "SetCylinderOffset", "SetCylinderZ", "SetCylinderY", "SetCylinderX",
                                          "SetCylinderHeight", "SetParallaxMulY", "SetParallaxYOffset",
                                          "SetBackgroundY", "SetBackgroundYSpeed", "GetBackgroundY", "SeekTiles",
                                          "SetCameraBlock", "DeleteCameraBlock", "SetTile"}));
    // std::find gives map.end() for a missing name, so a missing name reads as index map.size().
    const auto at = [&](const std::string& name) { return std::find(map.begin(), map.end(), name) - map.begin(); };
    EXPECT_LT(at("g_level.MakePosition3DEffect"), at("g_map.SetTile"));
    EXPECT_LT(at("g_map.SetTile"), at("g_level.GetMonsterType"));
    // GetTitleBGM is the very last registration of the two tables.
    EXPECT_EQ(at("g_level.GetTitleBGM"), static_cast<long>(map.size()) - 1);
    // SetTile is bound only in g_map, even though it is registered in the middle of g_level's run.
    EXPECT_EQ(lua.Text("type(g_level.SetTile)"), "nil");
    // The plain globals are there, made first of all the game's functions.
    for (const char* global : {"isPlayer", "UpdateMovingCollision", "GetCurrentGameLanguage", "GetGameColor"})
        EXPECT_EQ(lua.Text(std::string("type(") + global + ")"), "function") << global;
}
