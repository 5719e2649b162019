#pragma once
// Geometric questions about two rectangles (x, y the top-left corner, y
// growing downward).
#include <cstdint>

#include "engine/math/GenericRect.h"

// Touching edges count as overlapping.
inline bool RectsOverlap(const GenericRect<float>& a, const GenericRect<float>& b) {
    return !(a.y > b.y + b.h || b.y > a.y + a.h || a.x > b.x + b.w || b.x > a.x + a.w);
}

// Overlap of two rectangles each rotated about its centre (radians). With
// both angles 0 touching counts; rotated, touching projections separate.
bool RectsOverlapRotated(GenericRect<float> a, GenericRect<float> b, float angleA, float angleB);
// Where A lies against B: 0 right, 1 below, 2 left, 3 above; -1 apart.
int RectContactSide(GenericRect<float> a, GenericRect<float> b);
// How deep A reaches into B on its contact side; 0 apart, -1 no side.
int32_t RectPenetrationDepth(GenericRect<float> a, GenericRect<float> b);
