#pragma once
// What a texture's alpha channel holds over any rectangle of it: every
// texel opaque, every texel clear, or a mix. Drawing asks it per quad to
// leave out quads that change nothing and to draw opaque ones without
// blending; both give the same pixels as blending them would.
#include <cstdint>
#include <vector>

namespace tarn {

// How a quad's fragments land under the usual blending (source alpha over
// the target):
// - kBlended: mixed with the target;
// - kMasked: each fragment either replaces the target at full alpha or
//   leaves it alone (every alpha is 0 or 1), so a target that was opaque
//   stays opaque;
// - kOpaque: every fragment replaces the target at full alpha;
// - kNone: the target stays as it was.
enum class Cover : uint8_t { kBlended, kMasked, kOpaque, kNone };

class AlphaCoverage {
public:
    // Reads RGBA8 pixels, top row first, with `rowTexels` texels from one
    // row to the next, of a texture sampled with nearest (else linear)
    // filtering. The texture is taken to repeat (GL's default wrap): a
    // sampled area that crosses an edge goes on at the opposite one.
    void Build(const uint8_t* pixels, int width, int height, int rowTexels, bool nearest);

    // The cover of a quad whose texture coordinates span [s0, s1] x [t0, t1]
    // (either way round, in 0..1 of the texture), drawn with vertex alpha
    // `alpha`. Every texel the filter can reach from inside the quad is
    // counted: one texel beyond the rectangle's edges too, unless the quad
    // is `snug`, drawn so that no sample lies near its edges (axis-aligned
    // on whole pixels), and the filter is nearest.
    Cover Of(float s0, float s1, float t0, float t1, float alpha, bool snug) const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    struct Span {
        int begin = 0;
        int end = 0;
    };
    // The texel columns (or rows) sampled along one axis: one span, or two
    // when the area wraps round the texture's edge.
    static int Spans(double from, double to, int size, int slack, Span (&out)[2]);
    // Texels in [x0, x1) x [y0, y1) counted in the table.
    uint64_t Count(const std::vector<uint32_t>& sums, const Span& x, const Span& y) const;

    int width = 0;
    int height = 0;
    bool nearest = false;
    // Whole-texture answers, for textures too large for the tables.
    bool allOpaque = false;
    bool allClear = false;
    // Every alpha is 0 or 255.
    bool binary = false;
    // Counts of texels that are not opaque / not clear over every top-left
    // rectangle: (width + 1) x (height + 1) entries, empty when the texture
    // is large.
    std::vector<uint32_t> notOpaque;
    std::vector<uint32_t> notClear;
};

// The cover of an untextured draw of that vertex alpha.
Cover CoverOfAlpha(float alpha);

}  // namespace tarn
