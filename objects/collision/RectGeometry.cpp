/*
 * Implements the rectangle tests declared beside RectsOverlap. It provides a separating-axis
 * overlap test for rectangles rotated about their centres, the side on which one rectangle's
 * centre lies from the other's, and the overlap depth on that side, which is chosen by that side
 * test.
 */
#include "objects/collision/RectGeometry.h"

#include <array>
#include <cmath>

namespace {
struct Vec {
    float x;
    float y;
};

std::array<Vec, 4> RotatedCorners(const GenericRect<float>& r, float angle) {
    // With y growing downward the corners run bottom-left, bottom-right, top-right, top-left, so
    // corners 0→1 and 1→2 give the two edge directions the axis list takes.
    const std::array<Vec, 4> corners = {{{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}}};
    const float cx = r.x + 0.5f * r.w;
    const float cy = r.y + 0.5f * r.h;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::array<Vec, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        const float dx = corners[i].x - cx;
        const float dy = corners[i].y - cy;
        out[i] = {cx + (c * dx - s * dy), cy + (s * dx + c * dy)};
    }
    return out;
}

Vec Unit(Vec from, Vec to) {
    // A zero-length edge leaves a zero axis; every projection on it is 0, and the bounds test then
    // reports the rectangles apart.
    Vec v{from.x - to.x, from.y - to.y};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 0) {
        v.x /= length;
        v.y /= length;
    }
    return v;
}

float Centre(float position, float size) {
    return static_cast<float>(static_cast<double>(position) + 0.5 * static_cast<double>(size));
}
}  // namespace

bool RectsOverlapRotated(GenericRect<float> a, GenericRect<float> b, float angleA, float angleB) {
    if (angleA == 0.0f && angleB == 0.0f)
        return RectsOverlap(a, b);
    const auto ca = RotatedCorners(a, angleA);
    const auto cb = RotatedCorners(b, angleB);
    // A rectangle has only two edge directions, so these four axes suffice: a gap on any one of
    // them separates the pair.
    const Vec axes[4] = {Unit(ca[0], ca[1]), Unit(ca[1], ca[2]), Unit(cb[0], cb[1]), Unit(cb[1], cb[2])};
    for (const Vec& axis : axes) {
        float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
        for (size_t i = 0; i < 4; ++i) {
            const float pa = ca[i].x * axis.x + ca[i].y * axis.y;
            const float pb = cb[i].x * axis.x + cb[i].y * axis.y;
            minA = std::fmin(minA, pa);
            maxA = std::fmax(maxA, pa);
            minB = std::fmin(minB, pb);
            maxB = std::fmax(maxB, pb);
        }
        // Equal bounds count as apart here, unlike in RectsOverlap.
        if (minB >= maxA || minA >= maxB)
            return false;
    }
    return true;
}

int RectContactSide(GenericRect<float> a, GenericRect<float> b) {
    if (!RectsOverlap(a, b))
        return -1;
    const float dx = Centre(a.x, a.w) - Centre(b.x, b.w);
    const float dy = Centre(a.y, a.h) - Centre(b.y, b.h);
    // The angle points from B's centre to A's. A 10 units below B gives dy 10, 90° and side 1; A
    // to the right gives 0° and side 0.
    float angle = std::atan2(dy, dx);
    if (angle < 0)
        angle += 6.2831853f;
    const float degrees = static_cast<float>(angle * 180.0 / 3.14159265);
    if (degrees <= 45.0f || degrees > 315.0f)
        return 0;
    if (degrees > 45.0f && degrees <= 135.0f)
        return 1;
    if (degrees > 135.0f && degrees <= 225.0f)
        return 2;
    if (degrees > 225.0f && degrees <= 315.0f)
        return 3;
    // Comparisons with a not-a-number angle are all false, so that case falls through to here.
    return 0;  // not a number
}

int32_t RectPenetrationDepth(GenericRect<float> a, GenericRect<float> b) {
    if (!RectsOverlap(a, b))
        return 0;
    float depth;
    switch (RectContactSide(a, b)) {
    // Measures from A's left edge to B's right edge: B at x 0 with width 10 and A at x 7 give a
    // depth of 3.
    case 0: depth = std::fabs(a.x - (b.x + b.w)); break;
    case 1: depth = std::fabs(a.y - (b.y + b.h)); break;
    case 2: depth = std::fabs(a.x + a.w - b.x); break;
    case 3: depth = std::fabs(a.y + a.h - b.y); break;
    default: return -1;
    }
    // A depth beyond any int (or not a number) reads as the largest one.
    if (!(depth < 2147483520.0f))
        return INT32_MAX;
    return static_cast<int32_t>(depth);
}
