/*
 * Turns 2D draw requests into vertices in one shared buffer and draws them with as few GL calls as
 * it can. Transform2D and PlaceQuad place a quad's corners. The Add methods drop what cannot show
 * and note its cover for target-alpha tracking, and Append either lengthens the last run or opens
 * a new one. Flush uploads all vertices into one stream buffer, walks the runs changing texturing,
 * blending and line width only where they differ, and restores GL afterwards; state setters flush
 * before changing anything a pending run depends on.
 */
#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarn {

namespace {
// A batch this large is drawn before more is added: memory stays bounded
// whatever a caller sends, and the driver gets buffers of a sane size.
constexpr size_t kMostPendingVertices = size_t{1} << 16;

// Only list primitives can be joined end to end; continuing a loop or strip with another's
// vertices would join their outlines.
bool Mergeable(GLenum mode) {
    return mode == GL_QUADS || mode == GL_TRIANGLES || mode == GL_LINES;
}

// With a buffer bound, the array pointers are byte offsets into it rather than addresses.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}
}  // namespace

// Multiplies on the right by a scale: the x column is scaled by x and the y column by y, leaving
// the translation unchanged.
Transform2D& Transform2D::Scale(float x, float y) {
    m0 *= x;
    m1 *= x;
    m4 *= y;
    m5 *= y;
    return *this;
}

Transform2D& Transform2D::Translate(float x, float y) {
    // As GL: m12 = m0 x + m4 y + m8 z + m12, with z = 0 and m8 = 0.
    m12 = m0 * x + m4 * y + 0.0f * 0.0f + m12;
    m13 = m1 * x + m5 * y + 0.0f * 0.0f + m13;
    return *this;
}

Transform2D& Transform2D::Rotate(float degrees) {
    // GL leaves the matrix alone for a turn of 0 and takes the sine and
    // cosine in double precision.
    if (degrees == 0.0f)
        return *this;
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    // The current 2x2 part times the rotation [c -s; s c]; results go to temporaries first because
    // each new entry reads the old ones.
    const float r0 = m0 * c + m4 * s;
    const float r4 = m0 * -s + m4 * c;
    const float r1 = m1 * c + m5 * s;
    const float r5 = m1 * -s + m5 * c;
    m0 = r0;
    m4 = r4;
    m1 = r1;
    m5 = r5;
    return *this;
}

void Transform2D::Apply(float x, float y, BatchVertex& out) const {
    out.x = m0 * x + m4 * y + m12;
    out.y = m1 * x + m5 * y + m13;
}

void PlaceQuad(const Transform2D& transform, float w, float h, const TexRect& texture, BatchVertex (&out)[4],
               const BatchColor& color) {
    // w and h are half sizes: w 16 and h 8 give a 32 by 16 quad centred on the transform's origin.
    const float xs[4] = {-w, w, w, -w};
    const float ys[4] = {-h, -h, h, h};
    const float ss[4] = {texture.s0, texture.s1, texture.s1, texture.s0};
    const float ts[4] = {texture.t0, texture.t0, texture.t1, texture.t1};
    for (int i = 0; i < 4; ++i) {
        BatchVertex& v = out[i];
        transform.Apply(xs[i], ys[i], v);
        v.s = ss[i];
        v.t = ts[i];
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
    }
}

DrawBatch& DrawBatch::Get() {
    static DrawBatch batch;
    return batch;
}

bool DrawBatch::OutsideView(const BatchVertex* from, size_t count) const {
    // Without a known view, such as under a perspective, nothing is culled.
    if (!viewKnown || count == 0)
        return false;
    float minX = from[0].x;
    float maxX = from[0].x;
    float minY = from[0].y;
    float maxY = from[0].y;
    // Only the vertices' bounding box is compared with the view, so a large quad crossing the view
    // is kept even when no corner lies inside it.
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, from[i].x);
        maxX = std::max(maxX, from[i].x);
        minY = std::min(minY, from[i].y);
        maxY = std::max(maxY, from[i].y);
    }
    // Strictly outside: a quad touching the view's edge is kept.
    return maxX < 0.0f || minX > viewWidth || maxY < 0.0f || minY > viewHeight;
}

void DrawBatch::Append(GLenum mode, GLuint texture, bool opaque, float lineWidth, const BatchVertex* from,
                       size_t count) {
    if (count == 0)
        return;
    // The check comes before adding and skips an empty batch, so one call larger than the limit
    // still goes in whole. For example, 70000 vertices on an empty batch are kept, but 10 more on
    // 65530 pending flush first.
    if (!vertices.empty() && vertices.size() + count > kMostPendingVertices)
        Flush();
    BatchRun* last = runs.empty() ? nullptr : &runs.back();
    // Line width matters only to lines, so quads of one texture and cover merge whatever width
    // they were given.
    const bool merges = last && Mergeable(mode) && last->mode == mode && last->texture == texture &&
                        last->opaque == opaque && (mode != GL_LINES || last->lineWidth == lineWidth);
    if (!merges) {
        BatchRun run;
        run.mode = mode;
        run.texture = texture;
        run.opaque = opaque;
        run.lineWidth = lineWidth;
        run.first = static_cast<GLint>(vertices.size());
        runs.push_back(run);
        last = &runs.back();
    }
    vertices.insert(vertices.end(), from, from + count);
    last->count += static_cast<GLsizei>(count);
}

bool DrawBatch::Snug(const BatchVertex (&c)[4], int textureWidth, int textureHeight) const {
    if (!viewKnown || pixelScaleX <= 0.0f || pixelScaleY <= 0.0f)
        return false;
    // The two cases cover corners that run first along x or first along y, as a quarter turn makes
    // them.
    const bool alongAxes = (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) ||
                           (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y);
    if (!alongAxes)
        return false;
    for (const BatchVertex& v : c) {
        const float px = v.x * pixelScaleX;
        const float py = v.y * pixelScaleY;
        if (px != std::nearbyint(px) || py != std::nearbyint(py))
            return false;
    }
    const float widthPixels = std::fabs(c[2].x - c[0].x) * pixelScaleX;
    const float heightPixels = std::fabs(c[2].y - c[0].y) * pixelScaleY;
    const float texelsAcross = std::fabs(c[2].s - c[0].s) * static_cast<float>(textureWidth);
    const float texelsDown = std::fabs(c[2].t - c[0].t) * static_cast<float>(textureHeight);
    // Example: 16 texels across may cover up to 4096 pixels, so a 16-texel sprite drawn 5000
    // pixels wide is not snug.
    return std::min(texelsAcross, texelsDown) * 256.0f >= std::max(widthPixels, heightPixels);
}

Cover DrawBatch::CoverOf(GLuint texture, const AlphaCoverage* alpha, const BatchVertex (&corners)[4]) const {
    // The quad is of one colour, so corner 0's alpha stands for all four.
    const float vertexAlpha = corners[0].a;
    const Cover tint = CoverOfAlpha(vertexAlpha);
    // When the quad is untextured, or its tint is fully transparent, the tint alone decides the
    // cover.
    if (texture == 0 || tint == Cover::kNone)
        return tint;
    // A texture whose alpha is not known counts as blended, never as opaque or empty.
    if (!alpha || alpha->Width() <= 0)
        return Cover::kBlended;
    // Corners 0 and 2 are opposite: between them they span the texture
    // rectangle.
    return alpha->Of(corners[0].s, corners[2].s, corners[0].t, corners[2].t, vertexAlpha,
                     Snug(corners, alpha->Width(), alpha->Height()));
}

void DrawBatch::AddQuad(GLuint texture, const BatchVertex (&corners)[4], Cover cover) {
    if (OutsideView(corners, 4) || Unseen(cover))
        return;
    Track(cover);
    Append(GL_QUADS, texture, Opaque(cover), 1.0f, corners, 4);
}

void DrawBatch::AddTriangles(const BatchVertex* from, size_t count, Cover cover) {
    if (Unseen(cover) || OutsideView(from, count))
        return;
    Track(cover);
    Append(GL_TRIANGLES, 0, Opaque(cover), 1.0f, from, count);
}

void DrawBatch::AddLines(const BatchVertex* from, size_t count, float width) {
    // Lines are never culled or left out and never drawn as opaque; only their effect on the
    // target's alpha is noted.
    if (count > 0)
        Track(CoverOfAlpha(from[0].a));
    Append(GL_LINES, 0, false, width, from, count);
}

void DrawBatch::AddLineLoop(const BatchVertex* from, size_t count) {
    if (count > 0)
        Track(CoverOfAlpha(from[0].a));
    // GL_LINE_LOOP is not mergeable, so each outline gets its own run.
    Append(GL_LINE_LOOP, 0, false, 1.0f, from, count);
}

void DrawBatch::AddLineStrip(const BatchVertex* from, size_t count) {
    if (count > 0)
        Track(CoverOfAlpha(from[0].a));
    Append(GL_LINE_STRIP, 0, false, 1.0f, from, count);
}

void DrawBatch::Flush() {
    // Without a GL context (drawing asked for before the window opened or
    // after it closed) there is nothing to draw into.
    if (vertices.empty() || !SDL_GL_GetCurrentContext() || !glGenBuffers) {
        vertices.clear();
        runs.clear();
        return;
    }
    if (observer)
        observer(vertices, runs);
    if (buffer == 0)
        glGenBuffers(1, &buffer);
    // Vertices are already transformed, so the model-view matrix must be identity or they would be
    // moved twice.
    glLoadIdentity();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, Offset(offsetof(BatchVertex, x)));
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, Offset(offsetof(BatchVertex, r)));
    // The texture-coordinate pointer is set once here; its array is enabled only for textured runs
    // below.
    glTexCoordPointer(2, GL_FLOAT, stride, Offset(offsetof(BatchVertex, s)));
    // These track GL as the loop leaves it, starting from texturing off, blending on and line
    // width 1.
    bool texturing = false;
    bool blendingOff = false;
    bool widened = false;
    GLuint bound = 0;
    for (const BatchRun& run : runs) {
        if ((run.texture != 0) != texturing) {
            texturing = run.texture != 0;
            if (texturing) {
                glEnable(GL_TEXTURE_2D);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            } else {
                glDisable(GL_TEXTURE_2D);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        if (texturing && run.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = run.texture;
        }
        if (run.opaque != blendingOff) {
            blendingOff = run.opaque;
            if (blendingOff)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
        }
        // A lines run sets its own width. The first run after a wide one also sets its own width,
        // which is 1 for anything but lines, and that puts GL back to 1.
        if (run.mode == GL_LINES || widened) {
            glLineWidth(run.lineWidth);
            widened = run.lineWidth != 1.0f;
        }
        glDrawArrays(run.mode, run.first, run.count);
    }
    if (texturing) {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Turns blending back on, the state the loop started from.
    if (blendingOff)
        glEnable(GL_BLEND);
    if (widened)
        glLineWidth(1.0f);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertices.clear();
    runs.clear();
}

void DrawBatch::SetBlending(bool enabled) {
    // Pending runs were built for the old blending, so they are drawn first.
    Flush();
    blending = enabled;
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void DrawBatch::UseProgram(GLuint value) {
    if (value != program) {
        Flush();
        program = value;
    }
    glUseProgram(value);
}

void DrawBatch::SetView(float width, float height, int pixelsWide, int pixelsHigh) {
    Flush();
    viewKnown = true;
    viewWidth = width;
    viewHeight = height;
    // Pixels per projection unit: a view 640 wide on 1280 pixels gives 2. A zero or negative size
    // gives 0, which turns Snug off.
    pixelScaleX = width > 0.0f ? static_cast<float>(pixelsWide) / width : 0.0f;
    pixelScaleY = height > 0.0f ? static_cast<float>(pixelsHigh) / height : 0.0f;
}

void DrawBatch::ForgetView() {
    Flush();
    viewKnown = false;
}

void DrawBatch::ForgetGl() {
    // No GL calls are made because the context is gone; the buffer name is only forgotten, so the
    // next Flush generates a new one.
    vertices.clear();
    runs.clear();
    buffer = 0;
    program = 0;
    blending = false;
    viewKnown = false;
    alphaKept = false;
}

}  // namespace tarn
