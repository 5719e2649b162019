#pragma once
// The game's four-colour palettes. The art is drawn in four base colours; a
// palette file says which four colours stand for them on screen. Loading one
// fills a colour replacer (for textures made with it and for objects that
// draw in palette colours) and sets the colours the screen is cleared to,
// the palette program's four colours and the darkest and lightest colour
// that boxes, wipes and flashes are drawn in. A palette file that is missing
// or cut short gives random colours.
//
// A palette file: four lines, darkest colour first, each three decimal
// numbers red, green, blue (0 to 255) separated by one non-digit.
#include <cstdint>
#include <string>

#include "engine/image/ColorReplacer.h"

struct GamePalette {
    // The base colours of the art (red, green, blue), in the order a
    // palette file replaces them.
    static constexpr uint8_t kBaseColors[4][3] = {{27, 45, 9}, {64, 106, 21}, {121, 202, 40}, {202, 237, 167}};
    static constexpr int32_t kNumbered = 9;

    // The replacer levels fill; objects that draw in palette colours read it.
    ColorReplacer levelPalette;
    // The fixed palette chosen in the options (1 to 9); 0: each level and
    // screen uses its own.
    int32_t mode = 0;
    // The darkest colour: the pause box, the wipe, the overlay boxes.
    uint8_t clearColor[3] = {27, 45, 9};
    // The lightest colour: hit flashes and the title.
    uint8_t lightColor[3] = {0, 0, 0};
    // The four colours last read from a file, 0 to 255 (r, g, b, a).
    float colors[4][4] = {};
};

// The game's palette values, for the whole process.
GamePalette& CurrentPalette();

// "pallet:N.txt": the numbered palettes of the "pallet" package.
std::string PaletteFileName(int32_t number);

// The colour replacer's palette load. With a fixed palette mode its numbered
// file is used instead of the given one when it can be read. The replacer
// is not emptied first: entries of other colours stay; white always becomes
// transparent.
void LoadPalette(ColorReplacer& replacer, const std::string& fileName);

// A colour as the replacer keys it: red in the lowest byte, alpha highest.
constexpr uint32_t PaletteWord(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
