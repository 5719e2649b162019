// What the Lua start-up registers of the engine's script API, and in which
// order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

TEST(RegistrationOrder, ClassesAndTheirCleanUpsFollowTheEntryPoints) {
    ScriptHarness lua;
    std::vector<std::string> swept;
    // Keeps, in registration order, the names of the classes flagged as swept.
    for (const tarn::script::RegisteredClass& registered : tarn::script::RegisteredClasses())
        if (registered.swept)
            swept.push_back(registered.name);
    // The game's start-up classes come between the texts and the palettes.
    const std::vector<std::string> expected = {"Stopwatch",     "Timer",         "Sound",         "Text",
                                               "CustomFont",    "LuaObject",     "LuaGameState",  "ColorReplacer",
                                               "AssetMannager", "TargetTexture", "Animation",     "Sprite"};
    // The vectors are compared whole, so a change in order fails too.
    EXPECT_EQ(swept, expected);
    // There is one cleanup entry per swept class.
    EXPECT_EQ(ClassCleanupList().size(), swept.size());
}

TEST(RegistrationOrder, EachEntryPointMakesItsGlobalTablesAfresh) {
    ScriptHarness lua;
    lua.Run("g_camera.kept = 1; g_render.kept = 1");
    RegisterCameraBindings();
    RegisterConsoleRenderScreenBindings();
    // Registering again replaces the g_camera and g_render tables, so fields set on the old ones
    // are gone.
    EXPECT_EQ(lua.Text("tostring(g_camera.kept) .. tostring(g_render.kept)"), "nilnil");
    // g_schedule is the runtime's: extended, never replaced.
    lua.Run("g_schedule.kept = 1");
    // The timer bindings add into the existing g_schedule, so its field survives.
    RegisterTimerBindings();
    EXPECT_EQ(lua.Number("g_schedule.kept"), 1);
}

TEST(RegistrationOrder, AConstructorWithoutAnObjectAnswersNil) {
    ScriptHarness lua;
    struct Nothing {};
    RegisterClass<Nothing>("Nothing", [](lua_State*) -> Nothing* { return nullptr; });
    EXPECT_EQ(lua.Text("tostring(Nothing('left', 'on', 'top'))"), "nil");
    // select('#') is 1: the call returns exactly one value, nil, not zero values.
    EXPECT_EQ(lua.Number("select('#', Nothing(1, 2))"), 1);
}
