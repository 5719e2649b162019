#include "engine/image/AlphaCoverage.h"

#include <algorithm>
#include <cmath>

namespace tarn {

namespace {
// Above this many texels (512 x 512) only whole-texture answers are kept:
// the tables take eight bytes a texel.
constexpr int64_t kMostTabledTexels = int64_t{1} << 18;
}  // namespace

Cover CoverOfAlpha(float alpha) {
    // Vertex colours are clamped to 0..1 before they are used.
    if (alpha >= 1.0f)
        return Cover::kOpaque;
    if (alpha <= 0.0f)
        return Cover::kNone;
    return Cover::kBlended;
}

void AlphaCoverage::Build(const uint8_t* pixels, int w, int h, int rowTexels, bool nearestFilter) {
    width = w;
    height = h;
    nearest = nearestFilter;
    notOpaque.clear();
    notClear.clear();
    allOpaque = allClear = binary = false;
    if (!pixels || w <= 0 || h <= 0)
        return;
    const bool tabled = static_cast<int64_t>(w) * h <= kMostTabledTexels;
    const size_t stride = static_cast<size_t>(w) + 1;
    if (tabled) {
        notOpaque.assign(stride * (static_cast<size_t>(h) + 1), 0);
        notClear.assign(stride * (static_cast<size_t>(h) + 1), 0);
    }
    uint64_t opaqueMissing = 0;
    uint64_t clearMissing = 0;
    bool partial = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rowTexels) * 4;
        uint32_t rowOpaque = 0;
        uint32_t rowClear = 0;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = row[static_cast<size_t>(x) * 4 + 3];
            rowOpaque += a != 255;
            rowClear += a != 0;
            partial = partial || (a != 0 && a != 255);
            if (tabled) {
                const size_t at = (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1;
                notOpaque[at] = notOpaque[at - stride] + rowOpaque;
                notClear[at] = notClear[at - stride] + rowClear;
            }
        }
        opaqueMissing += rowOpaque;
        clearMissing += rowClear;
    }
    allOpaque = opaqueMissing == 0;
    allClear = clearMissing == 0;
    binary = !partial;
}

int AlphaCoverage::Spans(double from, double to, int size, int slack, Span (&out)[2]) {
    // Far-off coordinates repeat somewhere across the whole texture.
    if (!(std::fabs(from) < 1e9 && std::fabs(to) < 1e9)) {
        out[0] = {0, size};
        return 1;
    }
    // Texture coordinates made by dividing whole texel positions come back
    // a hair off them: such an edge counts as the whole position. (Samples
    // of a snug quad lie further than this inside its edges.)
    const auto snapped = [](double v) {
        const double whole = std::nearbyint(v);
        return std::fabs(v - whole) < 1e-3 ? whole : v;
    };
    const double first = std::floor(snapped(from)) - slack;
    const double end = std::max(std::ceil(snapped(to)), first + slack + 1.0) + slack;
    if (end - first >= size) {
        out[0] = {0, size};
        return 1;
    }
    const int begin = std::clamp(static_cast<int>(first - std::floor(first / size) * size), 0, size - 1);
    const int length = static_cast<int>(end - first);
    if (begin + length <= size) {
        out[0] = {begin, begin + length};
        return 1;
    }
    out[0] = {begin, size};
    out[1] = {0, begin + length - size};
    return 2;
}

uint64_t AlphaCoverage::Count(const std::vector<uint32_t>& sums, const Span& x, const Span& y) const {
    const size_t stride = static_cast<size_t>(width) + 1;
    const auto at = [&](int cx, int cy) { return static_cast<uint64_t>(sums[static_cast<size_t>(cy) * stride + cx]); };
    return at(x.end, y.end) + at(x.begin, y.begin) - at(x.begin, y.end) - at(x.end, y.begin);
}

Cover AlphaCoverage::Of(float s0, float s1, float t0, float t1, float alpha, bool snug) const {
    const Cover tint = CoverOfAlpha(alpha);
    if (tint == Cover::kNone)
        return Cover::kNone;
    if (width <= 0)
        return Cover::kBlended;
    // Nearest filtering hands every fragment one texel's alpha.
    const Cover mixed = binary && nearest && tint == Cover::kOpaque ? Cover::kMasked : Cover::kBlended;
    if (allClear)
        return Cover::kNone;
    if (allOpaque)
        return tint;
    if (notOpaque.empty())
        return mixed;
    const double x0 = static_cast<double>(std::fmin(s0, s1)) * width;
    const double x1 = static_cast<double>(std::fmax(s0, s1)) * width;
    const double y0 = static_cast<double>(std::fmin(t0, t1)) * height;
    const double y1 = static_cast<double>(std::fmax(t0, t1)) * height;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return mixed;
    // Without a snug fit a sample may land just past the rectangle's edge,
    // and linear filtering reads the next texel: one texel of slack.
    const int slack = snug && nearest ? 0 : 1;
    Span xs[2];
    Span ys[2];
    const int xCount = Spans(x0, x1, width, slack, xs);
    const int yCount = Spans(y0, y1, height, slack, ys);
    uint64_t missingOpaque = 0;
    uint64_t missingClear = 0;
    for (int i = 0; i < xCount; ++i)
        for (int j = 0; j < yCount; ++j) {
            missingOpaque += Count(notOpaque, xs[i], ys[j]);
            missingClear += Count(notClear, xs[i], ys[j]);
        }
    if (missingClear == 0)
        return Cover::kNone;
    if (missingOpaque == 0)
        return tint;
    return mixed;
}

}  // namespace tarn
