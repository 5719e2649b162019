#pragma once
// The demo's bitmap font: a sheet of 3 × 5 capitals, small letters, digits
// and the signs the overlay and the menus need, and the glyph table that
// cuts it.
#include <string>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

struct DemoFont {
    Canvas sheet;
    // The ".kelpt" text.
    std::string table;
};

// The glyphs in one grey level: '0' (black) to '3' (white).
DemoFont DrawDemoFont(char ink = '0');

// Paints the text with the font's glyphs (a blank for a character it does
// not have) in grey level ink, each pixel scale × scale; answers the width.
int PaintText(Canvas& canvas, const std::string& text, int x, int y, int ink, int scale = 1);
// The width PaintText would take.
int TextWidth(const std::string& text, int scale = 1);

}  // namespace spritegen
