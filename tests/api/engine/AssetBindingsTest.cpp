// Colour maps made by scripts recolouring the sprites they load, colour
// maps native code hands to scripts, and Sound(name) with no state.
#include <gtest/gtest.h>

#include "api/engine/ColorReplacerBindings.h"
#include "engine/core/Game.h"
#include "engine/image/Sprite.h"
#include "script/binding/LuaBase.h"
#include "script/binding/ObjectTables.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {
constexpr uint32_t kWhite = Rgba(255, 255, 255);
constexpr uint32_t kGreen = Rgba(0, 255, 0);
constexpr uint32_t kBlue = Rgba(0, 0, 255);
constexpr uint32_t kRed = Rgba(255, 0, 0);

// Four pixels across: white, green, blue, green.
uint32_t Strip(int x, int) {
    const uint32_t colors[] = {kWhite, kGreen, kBlue, kGreen};
    return colors[x];
}

// The sprite behind the global's object table.
Sprite* SpriteOf(ScriptHarness& lua, const char* global) {
    lua_getfield(lua.L(), LUA_GLOBALSINDEX, global);
    Sprite* sprite = lua_istable(lua.L(), -1) ? tarn::script::SelfObjectOf<Sprite>(lua.L(), -1) : nullptr;
    lua_pop(lua.L(), 1);
    return sprite;
}
}  // namespace

TEST(AssetBindings, AColourMapRecoloursTheSpriteItLoads) {
    ScriptHarness lua("", kStartSDL | kStartScreen);
    WritePng("strip.png", 4, 1, Strip);
    WritePng("plain.png", 4, 1, Strip);
    lua.Run("map = ColorReplacer(); map:AddReplacer(" + std::to_string(kGreen) + ", " + std::to_string(kRed) +
            "); map:AddReplacer(" + std::to_string(kBlue) + ", " + std::to_string(kGreen) + ")");
    // Sprites that load an image need a running state to load into.
    Game::Engine().PushState(lua.engine.Make("level"));
    lua.engine.Steps(2);
    lua.Run("recoloured = Sprite('strip.png', map); plain = Sprite('plain.png')");
    Sprite* recoloured = SpriteOf(lua, "recoloured");
    Sprite* plain = SpriteOf(lua, "plain");
    ASSERT_NE(recoloured, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(recoloured->IsLoaded());
    const tarn::Picture picture = DrawFrame([&] {
        recoloured->Render({0, 0}, 0.0);
        plain->Render({0, 10}, 0.0);
    });
    const uint32_t expected[] = {kWhite, kRed, kGreen, kRed};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(PixelAt(picture, x, 0), expected[x]) << "recoloured at " << x;
        EXPECT_EQ(PixelAt(picture, x, 10), Strip(x, 0)) << "plain at " << x;
    }
}

TEST(AssetBindings, ColourMapsNativeCodeHandsOverGoWithTheirTable) {
    ScriptHarness lua;
    ColorReplacer colors;
    colors.AddReplacer(1, 2);
    const size_t before = MasterGC<ColorReplacer>::LiveCount();
    for (int i = 0; i < 3; ++i) {
        tarn::script::InvalidateFieldCaches(lua.L());
        PushScriptColorReplacer(lua.L(), colors);
        lua_setfield(lua.L(), LUA_GLOBALSINDEX, ("map" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(MasterGC<ColorReplacer>::LiveCount(), before + 3);
    EXPECT_EQ(lua.Number("map0:Get(1)"), 2);
    EXPECT_EQ(lua.Text("map1.type"), "class ColorReplacer");
    // A copy: changing it leaves the native colours alone.
    lua.Run("map2:AddReplacer(1, 9)");
    EXPECT_EQ(colors.Get(1), 2u);
    // Destroyed, the table's copy goes at once; dropped, it goes when the
    // state's booked tables are cleared and the table is collected.
    lua.Run("map1:destroy()");
    EXPECT_EQ(MasterGC<ColorReplacer>::LiveCount(), before + 2);
    lua.Run("map0 = nil; map1 = nil; map2 = nil; __REFS[0] = {}; collectgarbage(); collectgarbage()");
    EXPECT_EQ(MasterGC<ColorReplacer>::LiveCount(), before);
}

TEST(AssetBindings, SoundByNameWithoutAStateIsNil) {
    ScriptHarness lua;
    LogCapture log;
    EXPECT_EQ(lua.Text("tostring(Sound('sound:blip.wav'))"), "nil");
    EXPECT_NE(log.Take().find("[Sound][Warning] No state to load [sound:blip.wav] for; Sound gives nil"),
              std::string::npos);
    EXPECT_EQ(lua.Text("Sound().type"), "class Sound");
}
