#pragma once
// The demo's bitmap font: a sheet of 3 × 5 capitals, digits and signs in
// the darkest grey, and the glyph table that cuts it.
#include <string>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

struct DemoFont {
    Canvas sheet;
    // The ".kelpt" text.
    std::string table;
};

DemoFont DrawDemoFont();

}  // namespace spritegen
