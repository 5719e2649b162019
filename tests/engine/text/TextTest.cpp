// TrueType texts drawn into the screen target and read back: placement,
// alignment, styles, colour, alpha, rotation, scale, their textures and
// what they log when something fails.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Game.h"
#include "engine/image/TarnTexture.h"
#include "engine/text/Text.h"
#include "tests/engine/text/TextFixtures.h"

using namespace tarn::test;

namespace {
constexpr SDL_Color kTextTestWhite{255, 255, 255, 255};
constexpr SDL_Color kBlueBox{0, 0, 255, 255};
// This is the box colour as a pixel read back from the screen, for comparing with PixelAt.
constexpr uint32_t kTextTestBlue = Rgba(0, 0, 255);

class TextDraw : public TextEngine {
protected:
    // A text drawn on an opaque blue box: everything it covers is painted.
    static Text BoxText(const std::string& text, int size = 12) {
        Text made(kDefaultFont, size, kTextSolid, text, kTextTestWhite);
        // SetStyle does not remake the texture by itself, so the background is set first and
        // RemakeTexture is called explicitly to draw the shaded box.
        made.background = kBlueBox;
        made.SetStyle(kTextShaded);
        made.RemakeTexture();
        return made;
    }
};

// The box a text of w × h covers when drawn at (x, y) with the flags.
struct AlignCase {
    // Bit 1 moves the text left by its full width, bit 2 moves it up by its full height, bit 4
    // centres it across and bit 8 centres it down, as the cases in FlagsAlignTheText show.
    int flags;
    // Offsets of the top-left corner in units of the width and height.
    float dx;
    float dy;
};

// Binds the texture to read its minification filter, then binds 0 again so later drawing is not
// left on this texture.
GLint TextureFilter(const TextTextureHandle& texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    return filter;
}
}  // namespace

TEST_F(TextDraw, SolidTextLandsInsideItsBoxInItsColour) {
    Text text("Hi!", 12, SDL_Color{255, 0, 0, 255});
    ASSERT_TRUE(text.IsWorking());
    ASSERT_GT(text.width, 0.0f);
    ASSERT_GT(text.height, 0.0f);
    // DrawFrame draws one frame through the callback and returns the screen target as read back.
    const tarn::Picture picture = DrawFrame([&] { text.Render(20, 30); });
    const Box painted = PaintedBox(picture);
    ASSERT_GT(painted.w, 0);
    EXPECT_GE(painted.x, 20);
    EXPECT_GE(painted.y, 30);
    // The painted pixels may be smaller than the text's box but must not go past it.
    EXPECT_LE(painted.x + painted.w, 20 + static_cast<int>(text.width));
    EXPECT_LE(painted.y + painted.h, 30 + static_cast<int>(text.height));
    // Solid text has no shades: every pixel is the text's colour.
    EXPECT_EQ(PaintedColors(picture), std::vector<uint32_t>{Rgba(255, 0, 0)});
}

TEST_F(TextDraw, ShadedTextCoversItsWholeSize) {
    Text text = BoxText("Kestrun");
    const int w = static_cast<int>(text.width);
    const int h = static_cast<int>(text.height);
    const tarn::Picture picture = DrawFrame([&] { text.Render(10, 12); });
    // A shaded text fills its whole box, so the painted area is exactly w × h at (10, 12) and both
    // opposite corners are blue.
    EXPECT_EQ(PaintedBox(picture), (Box{10, 12, w, h}));
    EXPECT_EQ(PixelAt(picture, 10, 12), kTextTestBlue);
    EXPECT_EQ(PixelAt(picture, 10 + w - 1, 12 + h - 1), kTextTestBlue);
}

TEST_F(TextDraw, FlagsAlignTheText) {
    const AlignCase cases[] = {
        {0, 0.0f, 0.0f}, {1, -1.0f, 0.0f}, {2, 0.0f, -1.0f}, {1 | 2, -1.0f, -1.0f},
        {4, -0.5f, 0.0f}, {8, 0.0f, -0.5f}, {4 | 8, -0.5f, -0.5f},
    };
    Text text = BoxText("Align");
    const float w = text.width;
    const float h = text.height;
    for (const AlignCase& c : cases) {
        const tarn::Picture picture = DrawFrame([&] { text.Render(80, 70, c.flags); });
        // For example, flags 1 | 2 put the top-left corner at (80 - w, 70 - h), and flag 4 puts it
        // at (80 - w / 2, 70); products are truncated to int.
        const Box expected{static_cast<int>(80.0f + c.dx * w), static_cast<int>(70.0f + c.dy * h), static_cast<int>(w),
                           static_cast<int>(h)};
        EXPECT_EQ(PaintedBox(picture), expected) << "flags " << c.flags;
    }
}

TEST_F(TextDraw, ScaleMovesTheAlignmentButNotTheQuad) {
    Text text = BoxText("Wide");
    const float w = text.width;
    text.SetScaleX(2.0f);
    text.SetScaleY(3.0f);
    EXPECT_FLOAT_EQ(text.GetWidth(), 2.0f * w);
    EXPECT_FLOAT_EQ(text.GetHeight(), 3.0f * text.height);
    // Flag 1 aligns by the scaled width, so the left edge lands at 120 - 2w, but the quad is still
    // drawn w × h, and y stays at 60 because flag 1 does not move it vertically.
    const tarn::Picture picture = DrawFrame([&] { text.Render(120, 60, 1); });
    EXPECT_EQ(PaintedBox(picture), (Box{static_cast<int>(120.0f - 2.0f * w), 60, static_cast<int>(w),
                                        static_cast<int>(text.height)}));
}

TEST_F(TextDraw, TextureIsRoundedUpToPowersOfTwo) {
    Text text = BoxText("Kestrun engine", 11);
    ASSERT_TRUE(text.texture);
    const TarnTexture& record = *text.texture;
    EXPECT_EQ(record.usedWidth, static_cast<int>(text.width));
    EXPECT_EQ(record.usedHeight, static_cast<int>(text.height));
    // Storage is the next power of two of the used size; for example, a used width of 90 would be
    // stored as 128.
    EXPECT_EQ(record.storageWidth, static_cast<int>(NextPowerOfTwo(record.usedWidth)));
    EXPECT_EQ(record.storageHeight, static_cast<int>(NextPowerOfTwo(record.usedHeight)));
    // The case is only telling when the storage is larger than the text.
    ASSERT_TRUE(record.storageWidth > record.usedWidth || record.storageHeight > record.usedHeight);
    EXPECT_EQ(record.loadMethod, kTextureNearest);
    EXPECT_EQ(record.pixelFormat, static_cast<GLenum>(GL_RGBA));
    GLint storedWidth = 0;
    GLint storedHeight = 0;
    // Reads the size of level 0 from GL to check that the allocation really matches the recorded
    // storage size.
    glBindTexture(GL_TEXTURE_2D, record.textureId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &storedWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &storedHeight);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(storedWidth, record.storageWidth);
    EXPECT_EQ(storedHeight, record.storageHeight);
    // Only the used part is drawn, at the text's size.
    const tarn::Picture picture = DrawFrame([&] { text.Render(0, 0); });
    EXPECT_EQ(PaintedBox(picture), (Box{0, 0, record.usedWidth, record.usedHeight}));
}

TEST_F(TextDraw, EmptyTextDrawsNothingUntilGivenText) {
    Text text = BoxText("Full");
    // An empty string sets the width to 0 and the empty flag, and Render then paints nothing.
    text.SetText("");
    EXPECT_FLOAT_EQ(text.width, 0.0f);
    EXPECT_FLOAT_EQ(text.GetWidth(), 0.0f);
    EXPECT_TRUE(text.empty);
    EXPECT_EQ(PaintedBox(DrawFrame([&] { text.Render(10, 10); })), Box{});
    text.SetText("Back");
    EXPECT_FALSE(text.empty);
    EXPECT_GT(text.width, 0.0f);
    EXPECT_EQ(PaintedBox(DrawFrame([&] { text.Render(10, 10); })).w, static_cast<int>(text.width));
    // A default text has no font and stays empty.
    Text none;
    // With no font, SetText makes no texture and the text stays empty.
    none.SetText("ignored");
    EXPECT_FALSE(none.IsWorking());
    EXPECT_TRUE(none.empty);
    EXPECT_FALSE(none.texture);
}

TEST_F(TextDraw, StyleTakesEffectAtTheNextRemake) {
    Text text(kDefaultFont, 12, kTextSolid, "Style", kTextTestWhite);
    text.background = kBlueBox;
    const TarnTexture* solid = text.texture.get();
    text.SetStyle(kTextShaded);
    // SetStyle leaves the solid texture in place, so the top-left pixel is not yet blue.
    EXPECT_EQ(text.texture.get(), solid);
    const tarn::Picture before = DrawFrame([&] { text.Render(5, 5); });
    EXPECT_NE(PixelAt(before, 5, 5), kTextTestBlue);
    // SetText remakes the texture even with the same string, and the new texture is shaded, with
    // the blue background.
    text.SetText("Style");
    EXPECT_NE(text.texture.get(), solid);
    const tarn::Picture after = DrawFrame([&] { text.Render(5, 5); });
    EXPECT_EQ(PixelAt(after, 5, 5), kTextTestBlue);
}

TEST_F(TextDraw, BlendedTextHasSmoothEdges) {
    Text text(kDefaultFont, 14, kTextBlended, "Soft", kTextTestWhite);
    ASSERT_TRUE(text.texture);
    const std::vector<uint32_t> colors = PaintedColors(DrawFrame([&] { text.Render(10, 10); }));
    // Blending adds in-between shades at the edges, so more than two colours are painted, unlike
    // the single colour of solid text.
    EXPECT_GT(colors.size(), 2u);
}

TEST_F(TextDraw, AlphaFadesTheText) {
    Text text = BoxText("Fade");
    text.SetAlpha(0);
    // At alpha 0 nothing differs from the background.
    EXPECT_EQ(PaintedBox(DrawFrame([&] { text.Render(10, 10); })), Box{});
    text.SetAlpha(128);
    const tarn::Picture half = DrawFrame([&] { text.Render(10, 10); });
    // Bits 16 to 23 are taken as the blue channel; at alpha 128 the test expects about half of
    // 255, within 2.
    const uint32_t blue = (PixelAt(half, 10, 10) >> 16) & 0xFF;
    EXPECT_NEAR(static_cast<int>(blue), 128, 2);
}

TEST_F(TextDraw, RotationTurnsTheTextAboutItsMiddle) {
    Text text = BoxText("Turned");
    const int w = static_cast<int>(text.width);
    const int h = static_cast<int>(text.height);
    ASSERT_GT(w, h);
    text.SetRotation(90.0f);
    // A 90-degree turn swaps the painted width and height; for example, a 60 × 14 text at (40, 60)
    // keeps its middle at (70, 67) and paints 14 × 60 from (63, 37).
    const Box box = PaintedBox(DrawFrame([&] { text.Render(40, 60); }));
    EXPECT_NEAR(box.w, h, 1);
    EXPECT_NEAR(box.h, w, 1);
    // The middle stays where it was.
    EXPECT_NEAR(box.x + box.w / 2.0, 40 + w / 2.0, 1.0);
    EXPECT_NEAR(box.y + box.h / 2.0, 60 + h / 2.0, 1.0);
}

TEST_F(TextDraw, ColourChangeRendersAgain) {
    Text text("Red", 12, SDL_Color{255, 0, 0, 255});
    // SetColor remakes the texture at once, unlike SetStyle, so only green is painted.
    text.SetColor(SDL_Color{0, 255, 0, 255});
    EXPECT_EQ(PaintedColors(DrawFrame([&] { text.Render(10, 10); })), std::vector<uint32_t>{Rgba(0, 255, 0)});
}

TEST_F(TextDraw, LoadMethodPicksTheFilter) {
    Text text("Filter", 12, kTextTestWhite);
    EXPECT_EQ(TextureFilter(text.texture), GL_NEAREST);
    // The filter of the existing GL texture changes in place.
    text.SetAliasign(kTextureLinear);
    EXPECT_EQ(TextureFilter(text.texture), GL_LINEAR);
    // The record says 1 whatever the filter.
    EXPECT_EQ(text.texture->loadMethod, kTextureNearest);
}

TEST_F(TextDraw, CloseStopsDrawingButKeepsTheTexture) {
    Text text = BoxText("Closed");
    // Close drops the font and the working flag but keeps the texture, and Render draws nothing
    // while the text is not working.
    text.Close();
    EXPECT_FALSE(text.IsWorking());
    EXPECT_EQ(text.font, nullptr);
    EXPECT_TRUE(text.texture);
    EXPECT_EQ(PaintedBox(DrawFrame([&] { text.Render(10, 10); })), Box{});
    // Nothing is remade until a font is set again.
    const TarnTexture* kept = text.texture.get();
    // SetText stores nothing new in the texture while there is no font; SetFont opens the font and
    // remakes the texture.
    text.SetText("Other");
    EXPECT_EQ(text.texture.get(), kept);
    text.SetFont(kDefaultFont);
    EXPECT_TRUE(text.IsWorking());
    EXPECT_NE(text.texture.get(), kept);
    // A text without a texture has nothing to close.
    Text never;
    // With working forced on and no texture, Close returns without clearing working.
    never.working = true;
    never.Close();
    EXPECT_TRUE(never.IsWorking());
}

TEST_F(TextDraw, CopiesShareTheTextureAndTheLastOneDeletesIt) {
    GLuint id = 0;
    {
        auto original = std::make_unique<Text>("Shared", 12, kTextTestWhite);
        id = original->texture->textureId;
        // The copy shares the texture handle, so the GL texture lives on after the original is
        // destroyed and is deleted only when the copy leaves the block.
        Text copy(*original);
        EXPECT_EQ(copy.texture, original->texture);
        original.reset();
        EXPECT_TRUE(glIsTexture(id));
        EXPECT_EQ(PaintedBox(DrawFrame([&] { copy.Render(10, 10); })).w > 0, true);
    }
    EXPECT_FALSE(glIsTexture(id));
}

TEST_F(TextDraw, AssignmentRendersATextureOfItsOwn) {
    Text source = BoxText("Assigned");
    source.SetRotation(45.0f);
    source.SetAlpha(200);
    source.SetAliasign(kTextureLinear);
    Text target;
    // Assignment copies the string, font, rotation, alpha, style and width, but renders a texture
    // of its own.
    target = source;
    EXPECT_EQ(target.GetText(), "Assigned");
    EXPECT_TRUE(target.IsWorking());
    EXPECT_EQ(target.font, source.font);
    EXPECT_FLOAT_EQ(target.rotation, 45.0f);
    EXPECT_EQ(target.alpha, 200);
    EXPECT_EQ(target.style, kTextShaded);
    EXPECT_FLOAT_EQ(target.width, source.width);
    ASSERT_TRUE(target.texture);
    EXPECT_NE(target.texture, source.texture);
    // The font key and the load method stay the target's own.
    EXPECT_EQ(target.fontKey, "");
    EXPECT_EQ(target.loadMethod, kTextureDefault);
    // The target's load method is still the default, so its texture uses GL_NEAREST although the
    // source was set to linear.
    EXPECT_EQ(TextureFilter(target.texture), GL_NEAREST);
}

TEST_F(TextDraw, MissingFontIsLoggedAndNothingWorks) {
    Text text("missing.ttf", 12, kTextSolid, "Nope", kTextTestWhite);
    EXPECT_FALSE(text.IsWorking());
    EXPECT_FALSE(text.texture);
    // While no font is open, SetColor and SetStyle are ignored: the colour stays 255 and the style
    // stays solid.
    text.SetColor(SDL_Color{1, 2, 3, 255});
    EXPECT_EQ(text.color.r, 255);
    text.SetStyle(kTextBlended);
    EXPECT_EQ(text.style, kTextSolid);
    EXPECT_EQ(PaintedBox(DrawFrame([&] { text.Render(10, 10); })), Box{});
    const std::string log = CloseAndReadConsoleFile();
    EXPECT_NE(log.find("[Text::InternalSetFont] Cannot load font [missing.ttf] because "), std::string::npos) << log;
}

// A font that cannot be opened is logged with a reason of its own, never
// with an error some earlier, unrelated call left behind.
TEST_F(TextDraw, AFontThatCannotOpenIsLoggedWithItsOwnReason) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"engine:nosuch.ttf", "no entry of that name was found"},
        {"nosuch:x.ttf", "the package nosuch cannot be mounted (Couldn't open "},
        {"missing.ttf", "Couldn't open "},
    };
    constexpr const char* kStale = "That operation is not supported";
    for (const Case& c : cases) {
        Text text("x", 12, kTextTestWhite);
        // The stale message is set just before SetFont, so a reason picked up from SDL's last
        // error without the failing open setting it would show kStale in the log.
        SDL_SetError("%s", kStale);
        text.SetFont(c.path);
        EXPECT_FALSE(text.IsWorking()) << c.path;
    }
    const std::string log = CloseAndReadConsoleFile();
    for (const Case& c : cases)
        EXPECT_NE(log.find(std::string("[Text::InternalSetFont] Cannot load font [") + c.path + "] because " + c.reason),
                  std::string::npos)
            << log;
    EXPECT_EQ(log.find(kStale), std::string::npos) << log;
}

TEST_F(TextDraw, AnUnknownStyleKeepsThePreviousTexture) {
    Text text("Style", 12, kTextTestWhite);
    const TarnTexture* before = text.texture.get();
    // 7 is no known style, so making the surface fails, the failure is logged with the text in
    // parentheses, and the old texture is kept.
    text.SetStyle(static_cast<TextStyle>(7));
    text.SetText("Seven");
    EXPECT_EQ(text.texture.get(), before);
    const std::string log = CloseAndReadConsoleFile();
    EXPECT_NE(log.find("[Text:RemakeTexture] Surface not loaded "), std::string::npos) << log;
    EXPECT_NE(log.find(" (Seven)"), std::string::npos) << log;
}

TEST_F(TextDraw, ARemakeWithoutFontIsLogged) {
    Text text;
    // With working forced on but no font, SetText logs that there is no font and makes no texture.
    text.working = true;
    text.SetText("No font");
    EXPECT_FALSE(text.texture);
    EXPECT_NE(CloseAndReadConsoleFile().find("[TXT:RemakeTexture] there is no font"), std::string::npos);
}

TEST_F(TextDraw, NothingIsRenderedWhileShuttingDown) {
    Text text("Before", 12, kTextTestWhite);
    const TarnTexture* before = text.texture.get();
    // After a quit request, SetText still stores the string and clears the empty flag but makes no
    // new texture.
    Game::Engine().RequestQuit();
    text.SetText("After");
    EXPECT_EQ(text.GetText(), "After");
    EXPECT_EQ(text.texture.get(), before);
    EXPECT_FALSE(text.empty);
}
