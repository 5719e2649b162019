// Sprite constructors while no state runs (the start-up scripts run before
// the first state is on the stack).
#include <gtest/gtest.h>

#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

TEST(SpriteBindings, FormsThatLoadGiveNilWhileNoStateRuns) {
    ScriptHarness lua;
    const char* const forms[] = {"Sprite('engine:hero.png')", "Sprite('engine:hero.png', ColorReplacer())",
                                 "Sprite('engine:hero.png', 4, 0.1)", "Sprite('engine:hero.png', 4, 0.1, 2)"};
    for (const char* form : forms) {
        LogCapture log;
        EXPECT_EQ(lua.Text("tostring(" + std::string(form) + ")"), "nil") << form;
        EXPECT_EQ(CountOf(log.Take(), "[SpriteScriptConstructor] [LUA]No state is running"), 1u) << form;
    }
    // The default form loads nothing and is made all the same.
    EXPECT_EQ(lua.Text("Sprite().type"), "class Sprite");
    EXPECT_EQ(lua.Text("Sprite(1, 2, 3, 4, 5).type"), "class Sprite");
}
