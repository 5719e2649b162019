#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// At most this many circle segments go into the batch at once; a larger
// circle goes in several pieces that draw the same pixels.
constexpr int kSegmentsPerPiece = 4096;

tarn::BatchVertex ColoredVertex(float x, float y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // As GL turns colour bytes into floats.
    tarn::BatchVertex v;
    v.x = x;
    v.y = y;
    v.r = static_cast<float>(r) / 255.0f;
    v.g = static_cast<float>(g) / 255.0f;
    v.b = static_cast<float>(b) / 255.0f;
    v.a = static_cast<float>(a) / 255.0f;
    return v;
}

// Point i of a circle of `segments` segments about the origin, moved by
// the transform.
tarn::BatchVertex CirclePoint(const tarn::Transform2D& move, int i, int segments, float radius,
                              const tarn::BatchVertex& color) {
    const double angle = 2.0 * i * 3.14159265 / segments;
    tarn::BatchVertex v = color;
    move.Apply(static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius), v);
    return v;
}

}  // namespace

void DrawSquareColor(GenericRect<float> rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool outline,
                     float angle) {
    tarn::Transform2D transform;
    transform.Translate(rect.x, rect.y).Rotate(angle);
    const float xs[4] = {0.0f, rect.w, rect.w, 0.0f};
    const float ys[4] = {0.0f, 0.0f, rect.h, rect.h};
    tarn::BatchVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = ColoredVertex(0.0f, 0.0f, r, g, b, a);
        transform.Apply(xs[i], ys[i], corners[i]);
    }
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    if (outline)
        batch.AddLineLoop(corners, 4);
    else
        batch.AddQuad(0, nullptr, corners);
}

void DrawLineColor(GenericPoint<float> from, GenericPoint<float> to, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   float width) {
    const tarn::BatchVertex ends[2] = {ColoredVertex(from.x, from.y, r, g, b, a), ColoredVertex(to.x, to.y, r, g, b, a)};
    tarn::DrawBatch::Get().AddLines(ends, 2, width);
}

void DrawCircleColor(GenericPoint<float> centre, float radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                     bool outline, int segments) {
    // The angle step divides by the segment count: without a segment there
    // is no circle to draw.
    if (segments <= 0)
        return;
    tarn::Transform2D move;
    move.Translate(centre.x, centre.y);
    const tarn::BatchVertex color = ColoredVertex(0.0f, 0.0f, r, g, b, a);
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    std::vector<tarn::BatchVertex> piece;
    if (outline) {
        // One closed loop through points 0 to segments; a very fine circle
        // goes as open strips, each starting where the last one ended.
        if (segments < kSegmentsPerPiece) {
            for (int i = 0; i <= segments; ++i)
                piece.push_back(CirclePoint(move, i, segments, radius, color));
            batch.AddLineLoop(piece.data(), piece.size());
            return;
        }
        for (int first = 0; first <= segments; first += kSegmentsPerPiece) {
            piece.clear();
            const int last = std::min(first + kSegmentsPerPiece, segments);
            for (int i = first; i <= last; ++i)
                piece.push_back(CirclePoint(move, i, segments, radius, color));
            if (last == segments)
                piece.push_back(CirclePoint(move, 0, segments, radius, color));
            batch.AddLineStrip(piece.data(), piece.size());
            if (last == segments)
                break;
        }
        return;
    }
    // The fan about the centre as its triangles, which cover the same pixels.
    tarn::BatchVertex middle = color;
    move.Apply(0.0f, 0.0f, middle);
    const tarn::Cover cover = tarn::CoverOfAlpha(color.a);
    for (int first = 0; first < segments; first += kSegmentsPerPiece) {
        piece.clear();
        const int end = std::min(first + kSegmentsPerPiece, segments);
        tarn::BatchVertex previous = CirclePoint(move, first, segments, radius, color);
        for (int i = first; i < end; ++i) {
            const tarn::BatchVertex next = CirclePoint(move, i + 1, segments, radius, color);
            piece.push_back(middle);
            piece.push_back(previous);
            piece.push_back(next);
            previous = next;
        }
        batch.AddTriangles(piece.data(), piece.size(), cover);
    }
}

void DrawUprightTargetQuad(GLuint texture, const tarn::Transform2D& transform, float width, float height) {
    tarn::BatchVertex corners[4];
    tarn::PlaceQuad(transform, width / 2.0f, height / 2.0f, {0.0f, 1.0f, 1.0f, 0.0f}, corners);
    // A target's alpha is not known: always blended.
    tarn::DrawBatch::Get().AddQuad(texture, nullptr, corners);
}

uint8_t GetR(uint32_t color) {
    return static_cast<uint8_t>(color & 0xFF);
}

uint8_t GetG(uint32_t color) {
    return static_cast<uint8_t>((color >> 8) & 0xFF);
}

uint8_t GetB(uint32_t color) {
    return static_cast<uint8_t>((color >> 16) & 0xFF);
}

uint8_t GetA(uint32_t color) {
    return static_cast<uint8_t>((color >> 24) & 0xFF);
}

uint32_t FormatRGBA(int p1, int p2, int p3, int p4) {
    // Unsigned arithmetic: the packing wraps in 32 bits for any input.
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    return ((u(p4) * 256u + u(p3)) * 256u + u(p2)) * 256u + u(p1);
}

uint32_t FormatARGB(int p1, int p2, int p3, int p4) {
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    return ((u(p3) * 256u + u(p4)) * 256u + u(p2)) * 256u + u(p1);
}
