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

}  // namespace spritegen
