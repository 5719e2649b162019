#pragma once
// Everything the engine draws in 2D (sprites, tiles, texts, glyphs,
// particles, primitives, render targets) goes through one batch: vertices
// already placed in the current projection's units, collected in one
// buffer and drawn with one call per run of the same kind (primitive,
// texture, blending, line width). Drawing stays in the order it was asked
// for: whatever else changes GL state a pending draw depends on (program,
// uniforms, blending, framebuffer, viewport, projection, texture storage)
// or reads pixels back flushes the batch first.
#include <GL/glew.h>

#include <cstddef>
#include <vector>

#include "engine/image/AlphaCoverage.h"

namespace tarn {

struct BatchVertex {
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// A 2D model-view transform built as GL builds its matrix: each step
// multiplies on the right, in the same single-precision arithmetic, so a
// vertex lands where the fixed-function pipeline would put it.
struct Transform2D {
    float m0 = 1.0f;
    float m1 = 0.0f;
    float m4 = 0.0f;
    float m5 = 1.0f;
    float m12 = 0.0f;
    float m13 = 0.0f;

    Transform2D& Scale(float x, float y);
    Transform2D& Translate(float x, float y);
    // Degrees, about the z axis; 0 leaves the transform as it is.
    Transform2D& Rotate(float degrees);
    void Apply(float x, float y, BatchVertex& out) const;
};

// A texture's rectangle in 0..1 coordinates: s0/t0 go to the quad's left
// and top corners, s1/t1 to its right and bottom ones.
struct TexRect {
    float s0 = 0.0f;
    float s1 = 1.0f;
    float t0 = 0.0f;
    float t1 = 1.0f;
};

struct BatchColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// The corners (-w, -h), (w, -h), (w, h), (-w, h), in that order, placed by
// the transform, with the texture rectangle's matching corners.
void PlaceQuad(const Transform2D& transform, float w, float h, const TexRect& texture, BatchVertex (&out)[4],
               const BatchColor& color = {});

// One draw call of a flush: `count` vertices from `first`, of one
// primitive, texture (0: none), blending (opaque runs go without) and line
// width.
struct BatchRun {
    GLenum mode = GL_QUADS;
    GLuint texture = 0;
    bool opaque = false;
    float lineWidth = 1.0f;
    GLint first = 0;
    GLsizei count = 0;
};

class DrawBatch {
public:
    // Called with what each flush is about to draw (benchmarks record a
    // frame's drawing through it); null: none.
    using FlushObserver = void (*)(const std::vector<BatchVertex>& vertices, const std::vector<BatchRun>& runs);

    static DrawBatch& Get();

    // A quad, corners in drawing order, of one colour, textured when
    // `texture` is not 0. Its cover comes from the texture's alpha (none
    // given: a texture whose alpha is not known) and the colour's alpha.
    // With the usual blending and no program, a quad that changes nothing
    // is left out and an opaque one drawn without blending; a quad wholly
    // outside the view is left out.
    void AddQuad(GLuint texture, const AlphaCoverage* alpha, const BatchVertex (&corners)[4]) {
        AddQuad(texture, corners, CoverOf(texture, alpha, corners));
    }
    // The same with the cover worked out beforehand (by CoverOf).
    void AddQuad(GLuint texture, const BatchVertex (&corners)[4], Cover cover);
    Cover CoverOf(GLuint texture, const AlphaCoverage* alpha, const BatchVertex (&corners)[4]) const;
    // Untextured triangles, three vertices each.
    void AddTriangles(const BatchVertex* vertices, size_t count, Cover cover);
    // Untextured lines, two vertices each, of that width.
    void AddLines(const BatchVertex* vertices, size_t count, float width);
    // An untextured closed outline, or an open one; never merged with
    // another.
    void AddLineLoop(const BatchVertex* vertices, size_t count);
    void AddLineStrip(const BatchVertex* vertices, size_t count);

    // Draws what is pending and leaves GL as a direct draw would: model-view
    // identity, texturing and client arrays off, line width 1.
    void Flush();

    // State changes that pending draws depend on, made through the batch so
    // that it flushes first and knows the state.
    void SetBlending(bool enabled);
    // Flushes only when the program changes.
    void UseProgram(GLuint program);
    GLuint CurrentProgram() const { return program; }
    // The projection is now x 0..width, y 0..height (either way up), shown
    // on a viewport of pixelsWide x pixelsHigh: quads outside it draw
    // nothing. Flushes first.
    void SetView(float width, float height, int pixelsWide, int pixelsHigh);
    // The projection is one the batch does not cull for (a perspective).
    void ForgetView();

    // Vertices and runs since the last flush, for tests.
    size_t PendingVertices() const { return vertices.size(); }
    size_t PendingRuns() const { return runs.size(); }
    void SetFlushObserver(FlushObserver value) { observer = value; }

    // The screen target was cleared, to an opaque colour or not. Whether
    // every draw since then has left an opaque target opaque (drawing with
    // the usual blending, each fragment at full alpha or none): the target
    // may then be shown without blending.
    void ResetTargetAlpha(bool opaque) { alphaKept = opaque; }
    bool TargetAlphaKept() const { return alphaKept; }

    // The GL context is gone: its buffer with it.
    void ForgetGl();

private:
    // Whether quads of that cover change nothing / may skip blending now.
    bool Unseen(Cover cover) const { return cover == Cover::kNone && UsualBlending(); }
    bool Opaque(Cover cover) const { return cover == Cover::kOpaque && UsualBlending(); }
    bool UsualBlending() const { return blending && program == 0; }
    bool OutsideView(const BatchVertex* vertices, size_t count) const;
    // Whether a quad lies on whole pixels, edges along the axes, and shows
    // its texels at no more than 256 pixels each: then no sample lies
    // within a hair of its edges.
    bool Snug(const BatchVertex (&corners)[4], int textureWidth, int textureHeight) const;
    // Notes what drawing of that cover does to the screen target's alpha.
    void Track(Cover cover) {
        alphaKept = alphaKept && UsualBlending() && (cover == Cover::kOpaque || cover == Cover::kMasked);
    }
    void Append(GLenum mode, GLuint texture, bool opaque, float lineWidth, const BatchVertex* from, size_t count);

    std::vector<BatchVertex> vertices;
    std::vector<BatchRun> runs;
    FlushObserver observer = nullptr;
    GLuint buffer = 0;
    GLuint program = 0;
    bool blending = false;
    bool viewKnown = false;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float pixelScaleX = 0.0f;
    float pixelScaleY = 0.0f;
    bool alphaKept = false;
};

// Shorthand for the many places that only need pending drawing done.
inline void FlushDrawing() {
    DrawBatch::Get().Flush();
}

}  // namespace tarn
