#include "game/world/Palette.h"

#include <algorithm>
#include <cstdlib>

#include "engine/io/FileReader.h"
#include "engine/render/PaletteProgram.h"
#include "engine/render/RenderState.h"
#include "engine/log/Format.h"

namespace {

using Triplets = int32_t[4][3];

// All twelve numbers of a palette file; false when it does not open or ends
// before the twelfth. Each line's first number skips what stands before it
// (line ends of one or two characters); inside a line one separator is
// taken, so a second one reads as an extra 0.
bool ReadPaletteFile(const std::string& name, Triplets& out) {
    FileReader reader;
    if (!reader.Open(name, false) || !reader.LoadToMemory())
        return false;
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) {
            // Past the last byte the reader would answer the 0 that closes
            // its copy as if it were a number.
            if (reader.GetPosition() >= reader.GetSize())
                return false;
            const int32_t value = reader.ReadInt(k > 0 && c == 0);
            if (value < 0)
                return false;
            out[k][c] = std::min(value, 255);
        }
    return true;
}

void SetShaderColors(const GamePalette& palette) {
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            ShaderColors[k][c] = palette.colors[k][c] / 255.0f;
}

void ApplyFile(ColorReplacer& replacer, GamePalette& palette, const Triplets& file) {
    for (int k = 0; k < 4; ++k) {
        const auto& base = GamePalette::kBaseColors[k];
        const int32_t* rgb = file[k];
        for (int c = 0; c < 3; ++c)
            palette.colors[k][c] = static_cast<float>(rgb[c]);
        palette.colors[k][3] = 255.0f;
        replacer.AddReplacer(PaletteWord(base[0], base[1], base[2]), PaletteWord(rgb[0], rgb[1], rgb[2]));
    }
    for (int c = 0; c < 3; ++c) {
        palette.clearColor[c] = static_cast<uint8_t>(file[0][c]);
        GetRenderState().clearColor[c] = static_cast<float>(file[0][c]) / 255.0f;
        palette.lightColor[c] = static_cast<uint8_t>(file[3][c]);
    }
}

// Random colours for a palette that cannot be read. The screen clear colour
// and the palette program keep the colours of the last file.
void ApplyRandom(ColorReplacer& replacer, GamePalette& palette) {
    for (int k = 0; k < 4; ++k) {
        const auto& base = GamePalette::kBaseColors[k];
        uint8_t rgb[3];
        for (uint8_t& channel : rgb)
            channel = static_cast<uint8_t>(std::rand() % 255);
        replacer.AddReplacer(PaletteWord(base[0], base[1], base[2]), PaletteWord(rgb[0], rgb[1], rgb[2]));
        for (int c = 0; c < 3; ++c) {
            if (k == 0)
                palette.clearColor[c] = rgb[c];
            if (k == 3)
                palette.lightColor[c] = rgb[c];
        }
    }
}

}  // namespace

GamePalette& CurrentPalette() {
    static GamePalette palette;
    return palette;
}

std::string PaletteFileName(int32_t number) {
    return Format("pallet:%d.txt", number);
}

void LoadPalette(ColorReplacer& replacer, const std::string& fileName) {
    GamePalette& palette = CurrentPalette();
    Triplets file;
    const bool fixed = palette.mode != 0 && ReadPaletteFile(PaletteFileName(palette.mode), file);
    const bool read = fixed || ReadPaletteFile(fileName, file);
    // White in the art is transparency.
    replacer.AddReplacer(PaletteWord(255, 255, 255), 0);
    if (read)
        ApplyFile(replacer, palette, file);
    else
        ApplyRandom(replacer, palette);
    SetShaderColors(palette);
}
