// What a texture's alpha says about a rectangle of it: opaque, clear,
// masked (only full and no alpha) or blended, with the texel of slack a
// loose fit needs and the texture repeating at its edges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/image/AlphaCoverage.h"

using tarn::AlphaCoverage;
using tarn::Cover;

namespace {

// A texture `width` texels wide and `height` high whose column x has
// alpha alphas[x % alphas.size()].
std::vector<uint8_t> ColumnAlphas(int width, int height, const std::vector<uint8_t>& alphas) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = alphas[static_cast<size_t>(x) % alphas.size()];
    return pixels;
}

}  // namespace

TEST(AlphaCoverage, RectanglesOfAMixedTexture) {
    // Columns 0-3 opaque, 4-5 clear, 6 half, 7 opaque.
    const std::vector<uint8_t> pixels = ColumnAlphas(8, 4, {255, 255, 255, 255, 0, 0, 128, 255});
    AlphaCoverage coverage;
    coverage.Build(pixels.data(), 8, 4, 8, true);
    struct Case {
        const char* what;
        float s0, s1, alpha;
        bool snug;
        Cover expected;
    };
    const Case cases[] = {
        {"opaque columns, snug", 0.0f, 4.0f / 8, 1.0f, true, Cover::kOpaque},
        {"the same reversed (flipped)", 4.0f / 8, 0.0f, 1.0f, true, Cover::kOpaque},
        {"opaque columns, loose: the clear neighbour counts", 0.0f, 4.0f / 8, 1.0f, false, Cover::kBlended},
        {"clear columns, snug", 4.0f / 8, 6.0f / 8, 1.0f, true, Cover::kNone},
        {"a hair off whole texels still snug", 4.0f / 8 + 1e-7f, 6.0f / 8 - 1e-7f, 1.0f, true, Cover::kNone},
        {"opaque columns under a faded tint", 0.0f, 4.0f / 8, 0.5f, true, Cover::kBlended},
        {"any columns under no alpha", 0.0f, 1.0f, 0.0f, true, Cover::kNone},
        {"across the right edge into column 0", 7.0f / 8, 9.0f / 8, 1.0f, true, Cover::kOpaque},
        {"left of column 0 wraps to the half column", -2.0f / 8, 0.0f, 1.0f, true, Cover::kBlended},
        {"far off the texture: all of it", 1e12f, 1e12f + 1.0f, 1.0f, true, Cover::kBlended},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coverage.Of(c.s0, c.s1, 0.0f, 1.0f, c.alpha, c.snug), c.expected) << c.what;
}

TEST(AlphaCoverage, MaskedOnlyWithNearestFilteringOfFullOrNoAlpha) {
    const std::vector<uint8_t> pixels = ColumnAlphas(4, 4, {255, 0});
    AlphaCoverage nearest;
    nearest.Build(pixels.data(), 4, 4, 4, true);
    AlphaCoverage linear;
    linear.Build(pixels.data(), 4, 4, 4, false);
    EXPECT_EQ(nearest.Of(0.0f, 1.0f, 0.0f, 1.0f, 1.0f, true), Cover::kMasked);
    EXPECT_EQ(nearest.Of(0.0f, 1.0f, 0.0f, 1.0f, 0.75f, true), Cover::kBlended);
    EXPECT_EQ(linear.Of(0.0f, 1.0f, 0.0f, 1.0f, 1.0f, true), Cover::kBlended);
    // Linear filtering reads the next texel even of a snug quad.
    EXPECT_EQ(linear.Of(0.0f, 0.25f, 0.0f, 1.0f, 1.0f, true), Cover::kBlended);
    EXPECT_EQ(nearest.Of(0.0f, 0.25f, 0.0f, 1.0f, 1.0f, true), Cover::kOpaque);
}

TEST(AlphaCoverage, RowsOfARowPitchAndLargeTexturesAsAWhole) {
    // Two rows of two texels laid out four texels apart: the padding is not
    // part of the picture.
    const uint8_t padded[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    AlphaCoverage small;
    small.Build(padded, 2, 2, 4, true);
    EXPECT_EQ(small.Of(0.0f, 1.0f, 0.0f, 1.0f, 1.0f, false), Cover::kOpaque);

    const int side = 600;  // above the size kept in tables
    std::vector<uint8_t> large = ColumnAlphas(side, side, {255});
    AlphaCoverage whole;
    whole.Build(large.data(), side, side, side, true);
    EXPECT_EQ(whole.Of(0.1f, 0.2f, 0.1f, 0.2f, 1.0f, true), Cover::kOpaque);
    large[3] = 0;
    whole.Build(large.data(), side, side, side, true);
    EXPECT_EQ(whole.Of(0.5f, 0.6f, 0.5f, 0.6f, 1.0f, true), Cover::kMasked);
    AlphaCoverage none;
    EXPECT_EQ(none.Of(0.0f, 1.0f, 0.0f, 1.0f, 1.0f, true), Cover::kBlended);
}
