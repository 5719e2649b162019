// Bitmap fonts: reading the glyph table from files and packages, measuring
// strings, and lines drawn into the screen target and read back.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/text/CustomFont.h"
#include "tests/engine/text/TextFixtures.h"

using namespace tarn::test;

namespace {
// Opaque colours matching the sheet's columns, compared with pixels read back from the screen
// target.
constexpr uint32_t kRed = Rgba(255, 0, 0);
constexpr uint32_t kGreen = Rgba(0, 255, 0);
constexpr uint32_t kFontTestBlue = Rgba(0, 0, 255);

// 'A' is 5 × 7 red, 'B' 5 × 7 green, '^' a 3 × 2 blue overlay lifted over
// the glyph before it, '|' a line break 8 pixels down, 'v' a glyph drawn
// 1 right and 2 down from the pen.
constexpr const char* kTable =
    "=>test font<=\r\n"
    "A,0,0,5,7,1,0,0,0,0;\r\n"
    "B,5,0,5,7,1,0,0,0,0;\r\n"
    "^,10,0,3,2,1,0,-4,0,2;\r\n"
    "|,0,0,0,0,0,8,0,0,1;\r\n"
    "v,13,0,2,2,0,0,1,2,0;\r\n"
    "=>end<=\r\n";

// The 16 × 7 sheet has columns 0 to 4 red, 5 to 9 green and 10 to 15 blue, matching the x ranges
// the table gives A, B, ^ and v. Every row is alike.
uint32_t SheetPixel(int x, int) {
    if (x < 5)
        return kRed;
    if (x < 10)
        return kGreen;
    return kFontTestBlue;
}

// Each test gets the table and sheet written again and an engine started with SDL and the screen.
class BitmapFont : public testing::Test {
protected:
    BitmapFont() : engine(kStartSDL | kStartScreen) {
        WriteText("fonts/test.kelpt", kTable);
        WritePng("fonts/test.png", 16, 7, SheetPixel);
    }
    // Reads the table, then attaches the sheet sprite made by the fixture's assets; tests that
    // only read the table use the constructor alone.
    CustomFont Loaded() {
        CustomFont font("fonts/test.kelpt");
        font.SetSprite(assets.MakeSprite("fonts/test.png"));
        return font;
    }
    // Declared before assets, so the engine is built first and destroyed last.
    EngineHarness engine;
    AssetMannager assets;
};

// One measuring case: the text, and the width and height GetSizes must return for it.
struct SizeCase {
    const char* text;
    float width;
    float height;
};
}  // namespace

TEST_F(BitmapFont, ReadsTheTableOfAFile) {
    CustomFont font("fonts/test.kelpt");
    // Five glyph lines are read; the header and end lines add no glyphs, and lastAlpha starts at
    // 255.
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.lastAlpha, 255);
    EXPECT_EQ(font.glyphs.size(), 5u);
    EXPECT_TRUE(font.glyphs.at('^').overlay);
    EXPECT_TRUE(font.glyphs.at('|').newLine);
    // The table alone gives no sprite; SetSprite supplies it.
    EXPECT_FALSE(font.sprite.IsLoaded());
}

TEST_F(BitmapFont, ReadsTheTableOfAPackage) {
    // The same table, served from a package mounted as fontpack.
    MountImages("fontpack", {{"font.kelpt", std::vector<uint8_t>(kTable, kTable + std::strlen(kTable))}});
    CustomFont font("fontpack:font.kelpt");
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.glyphs.size(), 5u);
}

TEST_F(BitmapFont, AnEmptyTableIsLoadedWithoutGlyphs) {
    WriteText("fonts/empty.kelpt", "");
    CustomFont font("fonts/empty.kelpt");
    // An empty file still counts as loaded.
    EXPECT_TRUE(font.loaded);
    EXPECT_TRUE(font.glyphs.empty());
    // A zero byte ends the text.
    WriteFile("fonts/zero.kelpt", {'=', '>', 't', '<', '=', '\n', 'A', ',', '1', 0, ';', '\n', 'B', ',', '1', ';'});
    CustomFont zero("fonts/zero.kelpt");
    // Only A, before the zero byte, is read; the B line after it is ignored.
    EXPECT_EQ(zero.glyphs.size(), 1u);
    EXPECT_EQ(zero.glyphs.count('A'), 1u);
}

TEST_F(BitmapFont, AMissingTableIsLoggedAndNothingIsDrawn) {
    CustomFont font("fonts/none.kelpt");
    font.SetSprite(assets.MakeSprite("fonts/test.png"));
    EXPECT_FALSE(font.loaded);
    // Without a table, measuring and drawing both return zero and paint nothing, even with a sheet
    // set.
    EXPECT_EQ(font.GetSizes("AB").x, 0.0f);
    GenericPoint<float> drawn{1.0f, 1.0f};
    const tarn::Picture picture = DrawFrame([&] { drawn = font.RenderText("AB", 10, 10, 255); });
    EXPECT_EQ(drawn.x, 0.0f);
    EXPECT_EQ(drawn.y, 0.0f);
    EXPECT_EQ(PaintedBox(picture), Box{});
    EXPECT_NE(CloseAndReadConsoleFile().find("[CustomFont::CustomFont] Cannot load [fonts/none.kelpt]"),
              std::string::npos);
}

TEST_F(BitmapFont, MeasuresStrings) {
    // For AB|A the width is that of the widest line, AB at 12, and the height is 8 from the break.
    // A|A|A breaks twice, giving 16.
    const SizeCase cases[] = {
        {"", 0.0f, 0.0f},
        {"A", 6.0f, 7.0f},
        {"AB", 12.0f, 7.0f},
        // Unknown characters take 6 pixels.
        {"A?", 12.0f, 7.0f},
        {"??", 12.0f, 0.0f},
        // The line break goes back to x 0, 8 lower.
        {"AB|A", 12.0f, 8.0f},
        {"A|A|A", 6.0f, 16.0f},
        // Measuring an overlay changes only the tallest glyph.
        {"A^", 6.0f, 7.0f},
        {"^", 0.0f, 2.0f},
        // No advance: the glyph only adds its width.
        {"vv", 4.0f, 2.0f},
    };
    CustomFont font = Loaded();
    for (const SizeCase& c : cases) {
        const GenericPoint<float> size = font.GetSizes(c.text);
        EXPECT_EQ(size.x, c.width) << c.text;
        EXPECT_EQ(size.y, c.height) << c.text;
    }
}

TEST_F(BitmapFont, ALineIsDrawnGlyphByGlyph) {
    CustomFont font = Loaded();
    GenericPoint<float> drawn;
    // RenderText returns the measured size of the string, here 24 × 7.
    const tarn::Picture picture = DrawFrame([&] { drawn = font.RenderText("AB?A", 10, 20, 255); });
    EXPECT_EQ(drawn.x, 24.0f);
    EXPECT_EQ(drawn.y, 7.0f);
    // A at 10, B at 16, the unknown character leaves 6 pixels, A again at 28.
    EXPECT_EQ(PixelAt(picture, 10, 20), kRed);
    EXPECT_EQ(PixelAt(picture, 14, 26), kRed);
    EXPECT_EQ(PixelAt(picture, 15, 20), kBackground);
    EXPECT_EQ(PixelAt(picture, 16, 20), kGreen);
    EXPECT_EQ(PixelAt(picture, 20, 26), kGreen);
    EXPECT_EQ(PixelAt(picture, 21, 23), kBackground);
    EXPECT_EQ(PixelAt(picture, 27, 23), kBackground);
    EXPECT_EQ(PixelAt(picture, 28, 20), kRed);
    // The painted box runs from x 10 to x 32, the last A's five columns, so it is 23 wide; the
    // pen's extra pixel after that A is not painted.
    EXPECT_EQ(PaintedBox(picture), (Box{10, 20, 23, 7}));
}

TEST_F(BitmapFont, LineBreaksOverlaysAndOffsets) {
    CustomFont font = Loaded();
    const tarn::Picture picture = DrawFrame([&] {
        font.RenderText("A|B", 10, 20, 255);
        // The overlay sits above the A, 4 to the left of the pen, and does
        // not move the pen: the B follows right after the A.
        font.RenderText("A^B", 60, 40, 255);
        font.RenderText("v", 100, 20, 255);
    });
    // In A|B the B starts again at x 10, 8 rows lower at 28.
    EXPECT_EQ(PixelAt(picture, 10, 20), kRed);
    EXPECT_EQ(PixelAt(picture, 10, 28), kGreen);
    EXPECT_EQ(PixelAt(picture, 16, 28), kBackground);
    // The overlay after the A at 60 is drawn from x 62, 4 left of the pen at 66, on rows 33 and
    // 34, above the A's top row at 40.
    EXPECT_EQ(PixelAt(picture, 62, 33), kFontTestBlue);
    EXPECT_EQ(PixelAt(picture, 64, 34), kFontTestBlue);
    EXPECT_EQ(PixelAt(picture, 62, 35), kBackground);
    EXPECT_EQ(PixelAt(picture, 66, 40), kGreen);
    // v is drawn 1 right and 2 down from the pen at (100, 20), leaving the pen's own pixel empty.
    EXPECT_EQ(PixelAt(picture, 101, 22), kFontTestBlue);
    EXPECT_EQ(PixelAt(picture, 100, 20), kBackground);
}

TEST_F(BitmapFont, AnOverlayFirstIsLiftedByTwo) {
    CustomFont font = Loaded();
    const tarn::Picture picture = DrawFrame([&] { font.RenderText("^", 50, 50, 255); });
    // The overlay alone at pen 50: 4 to the left gives x 46, and the lift of two gives row 48,
    // where it paints its 3 × 2.
    EXPECT_EQ(PaintedBox(picture), (Box{46, 48, 3, 2}));
}

TEST_F(BitmapFont, CentredOnAPoint) {
    CustomFont font = Loaded();
    // The last argument picks the axes: 3 centres on both, 1 across only and 2 down only.
    const tarn::Picture both = DrawFrame([&] { font.RenderCentered("AB", 80, 70, 255, 3); });
    // 12 × 7: from 80 - 6 and 70 - 3.5, truncated.
    EXPECT_EQ(PaintedBox(both), (Box{74, 66, 11, 7}));
    const tarn::Picture across = DrawFrame([&] { font.RenderCentered("AB", 80, 70, 255, 1); });
    // Centred across only: x is 74 as before and y stays at 70.
    EXPECT_EQ(PaintedBox(across), (Box{74, 70, 11, 7}));
    const tarn::Picture down = DrawFrame([&] { font.RenderCentered("AB", 80, 70, 255, 2); });
    // Centred down only: x stays at 80 and y becomes 66.
    EXPECT_EQ(PaintedBox(down), (Box{80, 66, 11, 7}));
}

TEST_F(BitmapFont, AlphaFadesTheGlyphs) {
    CustomFont font = Loaded();
    const tarn::Picture half = DrawFrame([&] { font.RenderText("A", 10, 10, 128); });
    // Alpha 128 gives about half strength in the low byte of the read pixel, within 2 to allow for
    // blending rounding; lastAlpha keeps the value last drawn with.
    EXPECT_NEAR(static_cast<int>(PixelAt(half, 10, 10) & 0xFF), 128, 2);
    EXPECT_EQ(font.lastAlpha, 128);
    // Only the low byte counts: 256 is fully transparent.
    const tarn::Picture none = DrawFrame([&] { font.RenderText("A", 10, 10, 256); });
    EXPECT_EQ(PaintedBox(none), Box{});
    const tarn::Picture full = DrawFrame([&] { font.RenderText("A", 10, 10, 255); });
    // Full alpha gives the sheet's exact red.
    EXPECT_EQ(PixelAt(full, 10, 10), kRed);
}

TEST_F(BitmapFont, WithoutSheetItMeasuresAndDrawsNothing) {
    CustomFont font("fonts/test.kelpt");
    GenericPoint<float> drawn;
    const tarn::Picture picture = DrawFrame([&] { drawn = font.RenderText("AB", 10, 10, 255); });
    // Without a sheet the text is still measured at 12, but nothing is painted.
    EXPECT_EQ(drawn.x, 12.0f);
    EXPECT_EQ(PaintedBox(picture), Box{});
}

TEST_F(BitmapFont, UnknownCharactersAreReportedOncePerRun) {
    CustomFont first = Loaded();
    CustomFont second = Loaded();
    // Measuring reports nothing, since the one message for ? names the string [A?] from the first
    // drawing.
    first.GetSizes("?");
    DrawFrame([&] {
        first.RenderText("A?", 10, 10, 255);
        first.RenderText("?", 10, 30, 255);
        second.RenderText("B?*", 10, 50, 255);
    });
    const std::string log = CloseAndReadConsoleFile();
    // Character 63 is reported once, although it appears in both fonts and in three strings.
    EXPECT_EQ(CountOf(log, "Unknow character ASCII number 63"), 1u) << log;
    EXPECT_NE(log.find("Unknow character ASCII number 63 in the string [A?]. Did you forgot to save as western 1252 "
                       "encoding or forgot to register this character?"),
              std::string::npos)
        << log;
    // Character 42 has not been seen before, so it is reported once, naming the string where it
    // first appears.
    EXPECT_EQ(CountOf(log, "Unknow character ASCII number 42 in the string [B?*]"), 1u) << log;
}

TEST_F(BitmapFont, CharactersAboveAsciiAreReportedAsSignedBytes) {
    CustomFont font = Loaded();
    // 0xE9 is 233, which reads through a signed char as 233 - 256 = -23.
    DrawFrame([&] { font.RenderText("\xE9", 10, 10, 255); });
    EXPECT_NE(CloseAndReadConsoleFile().find("Unknow character ASCII number -23 "), std::string::npos);
}
