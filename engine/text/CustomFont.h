#pragma once
#include <string>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/text/GlyphTable.h"
#include "engine/core/ScriptTracked.h"

// A bitmap font: a glyph table read from a ".kelpt" file and a sprite sheet
// the glyphs are cut from. Strings are single bytes (Windows-1252).
class CustomFont : public ScriptTracked {
public:
    // Reads the glyph table (plain path or package address). The sheet is
    // given afterwards with SetSprite.
    explicit CustomFont(const std::string& path);

    // The width and height the string takes; (0, 0) when not loaded.
    GenericPoint<float> GetSizes(const std::string& text);
    // Draws the string with the pen starting at (x, y) and answers the size
    // it took.
    GenericPoint<float> RenderText(const std::string& text, int x, int y, int alpha);
    // Flag 1 centres the string on x, flag 2 on y.
    GenericPoint<float> RenderCentered(const std::string& text, int x, int y, int alpha, int flags);
    void SetSprite(const Sprite& value) { sprite = value; }

    Sprite sprite;
    // The glyph table was opened and read.
    bool loaded = false;
    // The alpha last given to the sprite.
    int lastAlpha = 255;
    GlyphMap glyphs;

private:
    // Moves the pen over the string, drawing each glyph when asked to.
    GenericPoint<float> Walk(const std::string& text, int x, int y, bool drawing);
};
