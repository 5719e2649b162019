// A bitmap font's glyph table (".kelpt") of any bytes, loaded as fonts are
// and measured over every character.
#include <string>

#include "engine/text/CustomFont.h"
#include "fuzz/FuzzHarness.h"

int FuzzFont(const uint8_t* data, size_t size) {
    const std::string path = tarn::fuzz::WriteInput("fuzzed.kelpt", data, size);
    CustomFont font(path);
    tarn::fuzz::Check(font.loaded, "a table that exists is loaded");
    std::string everyCharacter;
    for (int c = 1; c < 256; ++c)
        everyCharacter.push_back(static_cast<char>(c));
    // Measuring walks the pen over every glyph the table gave.
    font.GetSizes(everyCharacter);
    return 0;
}

TARN_FUZZ_HARNESS("font", FuzzFont)
