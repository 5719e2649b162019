// The option screens on the demo's own content: the pictures, sounds and
// glyphs they use are all there, and the demo's script gives every text
// they look up.
#include <gtest/gtest.h>

#include <SDL.h>
#include <lua.hpp>

#include "game/flow/Locale.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/VolumeSelection.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using MenuContent = tarn::test::MenuTest;

int RegisterLocaleFromLua(lua_State* L) {
    RegisterLocale(luaL_checkstring(L, 1), luaL_checkstring(L, 2));
    return 0;
}

// Runs the demo's entry script in a bare Lua state whose engine tables do
// nothing (all but the locale registration), then its "finishLoad".
void RegisterDemoTexts() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const char* stubs =
        "local function nothing() return 0 end\n"
        "local anyTable = setmetatable({}, {__index = function() return nothing end})\n"
        "setmetatable(_G, {__index = function() return anyTable end})\n"
        "g_engine = {}\n";
    ASSERT_EQ(luaL_dostring(L, stubs), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "g_engine");
    lua_pushcfunction(L, RegisterLocaleFromLua);
    lua_setfield(L, -2, "RegisterLocale");
    lua_pop(L, 1);
    const std::string script = tarn::test::ExecutableFolder() + "lua/main.lua";
    ASSERT_EQ(luaL_dofile(L, script.c_str()), 0) << lua_tostring(L, -1);
    ASSERT_EQ(luaL_dostring(L, "finishLoad()"), 0) << lua_tostring(L, -1);
    lua_close(L);
}

}  // namespace

TEST_F(MenuContent, EveryPictureSoundGlyphAndTextIsInTheDemo) {
    RegisterDemoTexts();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* key :
         {"options-resolution", "options-fullscreen", "options-bacc", "options-close", "options-sound",
          "options-soundtest", "options-music", "options-sfx", "options-whatselect", "options-name-keyboard",
          "options-name-joystick", "options-controls", "options-key", "options-dashtip", "options-rebind",
          "options-resetdefault", "options-jumpconfirm", "options-pressreset"})
        EXPECT_NE(GetLocaleText(key), key);

    const std::string out = tarn::test::CapturedStdout([&] {
        // Every row of the screen options, with a fixed palette's preview.
        ScreenOptions* options = Open<ScreenOptions>();
        Press(SDLK_DOWN);
        Press(SDLK_RIGHT);
        for (int i = 0; i < 3; ++i)
            Press(SDLK_DOWN);
        Press(SDLK_RETURN);
        StepUntilClosed(options);

        // The volumes, then the sound test with one file of each kind.
        VolumeSelection* volumes = Open<VolumeSelection>();
        for (SDL_Keycode key : {SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_DOWN, SDLK_DOWN,
                                SDLK_LEFT, SDLK_RIGHT, SDLK_LEFT, SDLK_RIGHT, SDLK_x, SDLK_z, SDLK_RETURN, SDLK_DOWN,
                                SDLK_DOWN, SDLK_x, SDLK_DOWN, SDLK_RIGHT, SDLK_ESCAPE})
            Press(key);
        StepUntilClosed(volumes);

        // The device choice, the keyboard's bindings, a pass with a refused
        // and an accepted key, and the controller's bindings.
        KBSelection* controls = Open<KBSelection>();
        Frame(2.1f);
        for (SDL_Keycode key : {SDLK_RETURN, SDLK_RETURN, SDLK_z, SDLK_q})
            Press(key);
        Frame(9.1f);
        Frame();
        Press(SDLK_ESCAPE);
        Press(SDLK_x);
        StepUntilClosed(controls);
        KBSelection* pad = Open<KBSelection>();
        Frame(2.1f);
        Press(SDLK_RIGHT);
        Press(SDLK_RETURN);
        Frame();
        pad->finished = true;
        StepUntilClosed(pad);
    });
    for (const char* failure : {"cannot be loaded", "Cannot preload", "Cannot load", "Cannost locate", "Cannot play",
                                "No buffer", "Unknow", "GL error"})
        EXPECT_EQ(out.find(failure), std::string::npos) << failure << "\n" << out;
    // The run went where it was meant to.
    EXPECT_NE(out.find("The game mode pallet is 1"), std::string::npos) << out;
    EXPECT_NE(out.find("[1]Set as:113"), std::string::npos) << out;
}
