// The font cache: texts with the same font file and size share one opened
// font; keys of different files and sizes never meet; the engine's close
// hook closes every cached font.
#include <gtest/gtest.h>

#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/text/FontCache.h"
#include "engine/text/Text.h"
#include "tests/engine/text/TextFixtures.h"

using namespace tarn::test;

namespace {
constexpr SDL_Color kWhiteText{255, 255, 255, 255};

// Fonts and the package, no window: texts open fonts but make no textures.
class FontCache : public TextEngine {
protected:
    FontCache() : TextEngine(kStartSDL | kStartFonts | kStartBaseFiles) {}
};
}  // namespace

TEST_F(FontCache, SameFileAndSizeOpenOnce) {
    Text first("one", 12, kWhiteText);
    Text second("two", 12, kWhiteText);
    Text third("three", 14, kWhiteText);
    ASSERT_TRUE(first.IsWorking());
    EXPECT_EQ(first.font, second.font);
    EXPECT_NE(first.font, third.font);
    const FontCacheTable& cache = GetFontCache();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.at(FontCacheKey(kDefaultFont, 12)), first.font);
    EXPECT_EQ(cache.at(FontCacheKey(kDefaultFont, 14)), third.font);
    // The text that opened the font keeps its key; one that found it cached
    // keeps the key it had.
    EXPECT_EQ(first.fontKey, FontCacheKey(kDefaultFont, 12));
    EXPECT_EQ(second.fontKey, "");
    // Without a window there is no texture to make.
    EXPECT_FALSE(first.texture);
}

TEST_F(FontCache, KeysOfDifferentFilesAndSizesNeverMeet) {
    EXPECT_NE(FontCacheKey("a.ttf1", 2), FontCacheKey("a.ttf", 12));
    EXPECT_NE(FontCacheKey("a.ttf", -1), FontCacheKey("a.ttf-", 1));
    EXPECT_EQ(FontCacheKey("engine:default.ttf", 12), FontCacheKey("engine:default.ttf", 12));

    WriteDefaultFontFile("a.ttf1");
    WriteDefaultFontFile("a.ttf");
    Text small("a.ttf1", 2, kTextSolid, "x", kWhiteText);
    Text large("a.ttf", 12, kTextSolid, "x", kWhiteText);
    ASSERT_TRUE(small.IsWorking());
    ASSERT_TRUE(large.IsWorking());
    EXPECT_NE(small.font, large.font);
    EXPECT_EQ(GetFontCache().size(), 2u);
    EXPECT_LT(TTF_FontHeight(small.font), TTF_FontHeight(large.font));
}

TEST_F(FontCache, PlainFilesOpenFromTheBaseFolder) {
    WriteDefaultFontFile("fonts/plain.ttf");
    Text text("fonts/plain.ttf", 10, kTextSolid, "plain", kWhiteText);
    EXPECT_TRUE(text.IsWorking());
    EXPECT_EQ(text.fontKey, FontCacheKey("fonts/plain.ttf", 10));
}

TEST_F(FontCache, SetFontSwitchesToTheCachedFont) {
    WriteDefaultFontFile("other.ttf");
    Text text("text", 12, kWhiteText);
    Text other("other.ttf", 12, kTextSolid, "other", kWhiteText);
    text.SetFont("other.ttf");
    EXPECT_EQ(text.font, other.font);
    text.SetFont("gone.ttf");
    EXPECT_FALSE(text.IsWorking());
    EXPECT_EQ(text.font, nullptr);
    EXPECT_EQ(GetFontCache().size(), 2u);
}

TEST_F(FontCache, CloseHookClosesAndEmptiesTheCache) {
    Text text("closing", 12, kWhiteText);
    ASSERT_EQ(GetFontCache().size(), 1u);
    DefaultBehavior::GetInstance().OnClose();
    EXPECT_TRUE(GetFontCache().empty());
    // Opened again on demand.
    Text again("again", 12, kWhiteText);
    EXPECT_TRUE(again.IsWorking());
    EXPECT_EQ(GetFontCache().size(), 1u);
}

TEST_F(FontCache, EngineCloseEmptiesTheCache) {
    Text text("closing", 12, kWhiteText);
    ASSERT_FALSE(GetFontCache().empty());
    Game::Engine().Close();
    EXPECT_TRUE(GetFontCache().empty());
    EXPECT_FALSE(TTF_WasInit());
}

TEST_F(FontCache, FontsGoneWithTheLibraryAreOnlyForgotten) {
    Text text("closing", 12, kWhiteText);
    TTF_Quit();
    CloseFontCache();
    EXPECT_TRUE(GetFontCache().empty());
}

TEST(FontCacheWithoutFonts, TextsStayNotWorking) {
    // The font library never started: opening fails and is logged.
    Text text("nothing", 12, kWhiteText);
    EXPECT_FALSE(text.IsWorking());
    EXPECT_TRUE(GetFontCache().empty());
    EXPECT_NE(CloseAndReadConsoleFile().find("Cannot load font [engine:default.ttf] because"), std::string::npos);
}
