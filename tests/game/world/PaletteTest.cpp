// Palette files: what a load sets, the fixed palette mode, the random colours
// of a missing or cut palette, the packaged palettes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/PaletteProgram.h"
#include "engine/render/RenderState.h"
#include "game/world/Palette.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace {
using Colors = uint8_t[4][3];

constexpr Colors kArt = {{27, 45, 9}, {64, 106, 21}, {121, 202, 40}, {202, 237, 167}};
constexpr Colors kThird = {{40, 8, 8}, {136, 32, 24}, {224, 112, 40}, {248, 224, 160}};

std::string PaletteText(const Colors& colors, const char* lineEnd = "\n") {
    std::string text;
    for (const auto& c : colors)
        text += std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + lineEnd;
    return text;
}

std::vector<uint8_t> PaletteBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A "pallet" package of these numbered files.
void MountPalettes(const std::vector<std::pair<std::string, std::string>>& files) {
    kelp::PackageWriter writer;
    for (const auto& [name, text] : files)
        ASSERT_TRUE(writer.Add(name, PaletteBytes(text)));
    ASSERT_TRUE(writer.Write(GetBasePath("pallet.kelp")));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("pallet.kelp", "pallet"));
}

// Every game-wide colour reads these palette colours.
void ExpectColors(const ColorReplacer& replacer, const Colors& colors) {
    const GamePalette& palette = CurrentPalette();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const uint8_t* base = GamePalette::kBaseColors[k];
        EXPECT_EQ(replacer.Get(PaletteWord(base[0], base[1], base[2])),
                  PaletteWord(colors[k][0], colors[k][1], colors[k][2]));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(palette.colors[k][c], colors[k][c]);
            EXPECT_FLOAT_EQ(ShaderColors[k][c], colors[k][c] / 255.0f);
        }
        EXPECT_EQ(palette.colors[k][3], 255.0f);
        EXPECT_FLOAT_EQ(ShaderColors[k][3], 1.0f);
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(palette.clearColor[c], colors[0][c]);
        EXPECT_FLOAT_EQ(GetRenderState().clearColor[c], colors[0][c] / 255.0f);
        EXPECT_EQ(palette.lightColor[c], colors[3][c]);
    }
    // White in the art is transparency, whatever the palette.
    EXPECT_EQ(replacer.Get(PaletteWord(255, 255, 255)), 0u);
}
}  // namespace

TEST(Palette, TheArtsOwnColoursLeaveEverythingAsDrawn) {
    tarn::test::WriteText("art.txt", PaletteText(kArt, "\r\n"));
    ColorReplacer replacer;
    // Entries of other colours stay.
    replacer.AddReplacer(PaletteWord(1, 2, 3), PaletteWord(4, 5, 6));
    LoadPalette(replacer, "art.txt");
    ExpectColors(replacer, kArt);
    EXPECT_EQ(replacer.Get(PaletteWord(1, 2, 3)), PaletteWord(4, 5, 6));
    EXPECT_EQ(PaletteFileName(3), "pallet:3.txt");
}

TEST(Palette, AFixedModeWinsOverTheGivenFile) {
    MountPalettes({{"1.txt", PaletteText(kArt)}, {"3.txt", PaletteText(kThird)}, {"4.txt", "1 2 3\n4 5 6\n7 8 9\n10 11\n"}});
    ColorReplacer replacer;
    CurrentPalette().mode = 3;
    LoadPalette(replacer, "pallet:1.txt");
    ExpectColors(replacer, kThird);
    // A fixed palette that cannot be read gives way to the given file.
    for (int32_t mode : {4, 7}) {
        SCOPED_TRACE(mode);
        CurrentPalette().mode = mode;
        ColorReplacer other;
        LoadPalette(other, "pallet:1.txt");
        ExpectColors(other, kArt);
    }
    // Mode 0: each file as given.
    CurrentPalette().mode = 0;
    ColorReplacer dynamic;
    LoadPalette(dynamic, "pallet:3.txt");
    ExpectColors(dynamic, kThird);
}

// A palette that is missing, or cut before its twelfth number, gives random
// replacements and the darkest and lightest of them; the screen and the
// palette program keep the colours of the last file read.
TEST(Palette, MissingOrShortFilesGiveRandomColours) {
    tarn::test::WriteText("third.txt", PaletteText(kThird));
    tarn::test::WriteText("short.txt", "27 45 9\n64 106 21\n121 202 40\n202 237\n");
    tarn::test::WriteText("empty.txt", "");
    for (const char* name : {"missing.txt", "short.txt", "empty.txt"}) {
        SCOPED_TRACE(name);
        ColorReplacer previous;
        LoadPalette(previous, "third.txt");
        std::srand(1234);
        Colors expected;
        for (auto& c : expected)
            for (uint8_t& channel : c)
                channel = static_cast<uint8_t>(std::rand() % 255);
        std::srand(1234);
        ColorReplacer replacer;
        LoadPalette(replacer, name);
        const GamePalette& palette = CurrentPalette();
        for (int k = 0; k < 4; ++k) {
            const uint8_t* base = GamePalette::kBaseColors[k];
            EXPECT_EQ(replacer.Get(PaletteWord(base[0], base[1], base[2])),
                      PaletteWord(expected[k][0], expected[k][1], expected[k][2]))
                << k;
            EXPECT_EQ(palette.colors[k][0], kThird[k][0]);
            EXPECT_FLOAT_EQ(ShaderColors[k][1], kThird[k][1] / 255.0f);
        }
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(palette.clearColor[c], expected[0][c]);
            EXPECT_EQ(palette.lightColor[c], expected[3][c]);
            EXPECT_FLOAT_EQ(GetRenderState().clearColor[c], kThird[0][c] / 255.0f);
        }
        EXPECT_EQ(replacer.Get(PaletteWord(255, 255, 255)), 0u);
    }
}

TEST(Palette, FileLayout) {
    ColorReplacer replacer;
    // Any line end; numbers above 255 stop at 255.
    tarn::test::WriteText("ends.txt", "1 2 3\r\n4 5 6\n\n7 8 9\r\r10 11 999");
    LoadPalette(replacer, "ends.txt");
    const Colors ends = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 255}};
    ExpectColors(replacer, ends);
    // A second separator inside a line reads as an extra 0, and every
    // number after it moves up one place.
    tarn::test::WriteText("double.txt", "1  2 3\n4 5 6\n7 8 9\n10 11 12\n");
    LoadPalette(replacer, "double.txt");
    const Colors shifted = {{1, 0, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}};
    ExpectColors(replacer, shifted);
}

// The demo's palette package: nine palettes of four colours, the first the
// four grey levels the art is drawn in.
TEST(Palette, TheDemoPackageHoldsNinePalettes) {
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "pallet.kelp", GetBasePath("pallet.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("pallet.kelp", "pallet"));
    for (int32_t number = 1; number <= GamePalette::kNumbered; ++number) {
        SCOPED_TRACE(number);
        std::srand(99);
        const int first = std::rand() % 255;
        std::srand(99);
        ColorReplacer replacer;
        LoadPalette(replacer, PaletteFileName(number));
        // Read from the file, not drawn at random.
        const uint8_t* base = GamePalette::kBaseColors[0];
        const uint32_t darkest = replacer.Get(PaletteWord(base[0], base[1], base[2]));
        EXPECT_EQ(std::rand() % 255, first);
        EXPECT_EQ(darkest & 0xFF, static_cast<uint32_t>(CurrentPalette().colors[0][0]));
    }
    ColorReplacer greys;
    LoadPalette(greys, "pallet:1.txt");
    const Colors identity = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
    ExpectColors(greys, identity);
}
