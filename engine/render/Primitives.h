#pragma once
// The drawing vocabulary everything else uses: coloured rectangles, lines
// and circles in the current projection, and 32-bit colours packed with r
// in the least significant byte and a in the most significant.
// Drawings go into the draw batch, placed as the current projection will
// show them; nothing is left pushed on the matrix stack.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "engine/render/DrawBatch.h"

// A rectangle from its top-left corner, rotated by angle degrees about that
// corner; filled, or its outline.
void DrawSquareColor(GenericRect<float> rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool outline,
                     float angle);
// A line of the given width; the line width is 1.0 again afterwards.
void DrawLineColor(GenericPoint<float> from, GenericPoint<float> to, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   float width);
// A circle of segments straight edges, filled or its outline. Fewer than one
// segment draws nothing.
void DrawCircleColor(GenericPoint<float> centre, float radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                     bool outline, int segments);

uint8_t GetR(uint32_t color);
uint8_t GetG(uint32_t color);
uint8_t GetB(uint32_t color);
uint8_t GetA(uint32_t color);
// (r, g, b, a) = (p1, p2, p3, p4) packed; values wrap into 32 bits.
uint32_t FormatRGBA(int p1, int p2, int p3, int p4);
// p1 | p2 << 8 | p4 << 16 | p3 << 24: the third value goes to the top byte.
uint32_t FormatARGB(int p1, int p2, int p3, int p4);

// A quad of that size centred on the origin, placed by the transform and
// textured with a render target's whole picture. A target's texture origin
// is its lower-left corner, so the texture coordinates are flipped to show
// it upright in the top-down projection.
void DrawUprightTargetQuad(GLuint texture, const tarn::Transform2D& transform, float width, float height);
