// Calls that do nothing, or answer nil, where what they need is not there:
// they log nothing either.
#include <gtest/gtest.h>

#include <functional>

#include "api/game/GameRegistrars.h"
#include "engine/render/PaletteProgram.h"
#include "game/flow/PresenceClient.h"
#include "game/flow/RichPresence.h"
#include "tests/api/engine/PoolState.h"

using namespace tarn::test;

// Each case runs under its own LogCapture, so a line logged by any call fails that case and names
// it through its text.
TEST(SilentCalls, NothingIsLogged) {
    ScriptHarness lua;
    RegisterGameScriptApi();
    // A running state without pools, as the title is.
    Enter(lua, lua.engine.Make("menu"));
    SetPresenceClient(nullptr);
    // A known value in slot 0 lets the out-of-range SetShaderColor case check that neither call
    // wrote over it.
    ShaderColors[0][0] = 0.5f;

    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"LuaObject without a LuaObject pool", [&] { EXPECT_EQ(lua.Text("tostring(LuaObject(1, 2))"), "nil"); }},
        {"a maker without its class's pool", [&] { EXPECT_EQ(lua.Text("tostring(g_maker.CollisionBlock(1, 2))"), "nil"); }},
        {"SetShaderColor outside 0 to 3",
         [&] {
             // Index 4 is one past 3 and -1 one below 0; both calls are expected to leave every
             // slot as it was.
             lua.Run("g_level.SetShaderColor(4, {r = 1, g = 2, b = 3, a = 4}) "
                     "g_level.SetShaderColor(-1, {r = 1, g = 2, b = 3, a = 4})");
             EXPECT_EQ(ShaderColors[0][0], 0.5f);
         }},
        {"GetShaderColor outside 0 to 3",
         [&] { EXPECT_EQ(lua.Text("(function(c) return c.r + c.g + c.b + c.a end)(g_level.GetShaderColor(4))"), "0"); }},
        {"presence changes without a chat client",
         [] {
             // SetPresenceClient(nullptr) above leaves these presence calls with no client to send
             // to.
             UpdateMenuPresence();
             SetPresenceDetails("Forest of gears");
             SetPresenceDetails("On menu");
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_EQ(log.Take(), "") << c.what;
    }
}
