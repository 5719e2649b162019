// The palette file reader over any text: the colours it sets are colours.
#include "fuzz/FuzzHarness.h"
#include "game/world/Palette.h"

int FuzzPalette(const uint8_t* data, size_t size) {
    CurrentPalette().mode = 0;
    ColorReplacer replacer;
    LoadPalette(replacer, tarn::fuzz::WriteInput("palette.txt", data, size));
    for (const auto& color : CurrentPalette().colors)
        for (float channel : color)
            tarn::fuzz::Check(channel >= 0.0f && channel <= 255.0f, "every channel lies in 0 to 255");
    return 0;
}

TARN_FUZZ_HARNESS("palette", FuzzPalette)
