/*
 * Manages an off-screen target's lifetime and binding. Generate frees any old objects, builds new
 * ones while keeping the caller's framebuffer bound, and clears them. Bind saves the current
 * framebuffer binding in the shared render state and UnBind restores it, falling back to the
 * screen target. A process-wide counter sums the pixels held by all targets, for callers that
 * limit how much they make.
 */
#include "engine/render/TargetTexture.h"

#include <SDL.h>

#include "engine/math/GenericRect.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/TargetObjects.h"

namespace {
// A function-local static, so the total starts at 0 before any target exists; Generate adds each
// target's pixels and a free or the destructor subtracts them.
int64_t& AllPixels() {
    static int64_t pixels = 0;
    return pixels;
}
}  // namespace

TargetTexture::~TargetTexture() {
    if (SDL_GL_GetCurrentContext())
        FreeTexture();
    // FreeTexture already subtracted and zeroed heldPixels, so after a free this subtracts 0;
    // without a context it is the only place the target's pixels leave the total.
    AllPixels() -= heldPixels;
}

int64_t TargetTexture::AllHeldPixels() {
    return AllPixels();
}

bool TargetTexture::Generate(int w, int h) {
    tarn::FlushDrawing();
    CheckGLErrors();
    // A second Generate would otherwise leave the first objects behind with
    // no name left to free them by.
    FreeTexture();
    requestedWidth = width = w;
    requestedHeight = height = h;
    RenderState& state = GetRenderState();
    // CreateTargetObjects leaves framebuffer 0 bound, so the binding is saved in the slot Bind
    // uses and restored right after, then the slot is emptied.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &state.rememberedFramebuffer);

    tarn::CreateTargetObjects(w, h, texture, depthBuffer, framebuffer);
    // Counted in 64 bits: 50000 × 50000 is 2.5 billion, beyond an int; a zero or negative side
    // counts 0 pixels.
    heldPixels = w > 0 && h > 0 ? int64_t{w} * h : 0;
    AllPixels() += heldPixels;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(state.rememberedFramebuffer));
    state.rememberedFramebuffer = 0;
    CheckGLErrors();
    // Runs after the restore, so Clean's own Bind and UnBind pair comes back to the caller's
    // framebuffer.
    Clean();
    return true;
}

bool TargetTexture::Bind() {
    tarn::FlushDrawing();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &GetRenderState().rememberedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, so y grows downward: a 320 × 200 target maps (0, 0) to its
    // top-left pixel.
    glOrtho(0, width, height, 0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The batch gets the same view size so batched quads use the target's coordinates too.
    tarn::DrawBatch::Get().SetView(static_cast<float>(width), static_cast<float>(height), width, height);
    return true;
}

bool TargetTexture::UnBind() {
    tarn::FlushDrawing();
    RenderState& state = GetRenderState();
    GLuint previous = static_cast<GLuint>(state.rememberedFramebuffer);
    ScreenManager& screen = ScreenManager::GetInstance();
    // A remembered 0 means the default framebuffer was bound; when the screen draws through its
    // own target, that target is where drawing really went.
    if (previous == 0 && screen.DrawsThroughTarget())
        previous = screen.targetFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    state.rememberedFramebuffer = 0;
    screen.ApplyViewport();
    return true;
}

void TargetTexture::Render(GenericPoint<float> position) {
    // Without a texture (never generated, or freed) GL would draw the quad
    // in plain white.
    if (texture == 0)
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    tarn::Transform2D transform;
    // The quad is placed by its centre, so half the size is added: a 64 × 32 target at (10, 20) is
    // centred at (42, 36) before scaling.
    transform.Scale(scale.x, scale.y).Translate(position.x + w / 2.0f, position.y + h / 2.0f);
    DrawUprightTargetQuad(texture, transform, w, h);
}

bool TargetTexture::FreeTexture() {
    // Names are forgotten as well: GL hands freed names out again, and a
    // later free must not delete another target's objects. Pending drawing
    // may still use the objects.
    tarn::FlushDrawing();
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (depthBuffer != 0)
        glDeleteRenderbuffers(1, &depthBuffer);
    if (texture != 0)
        glDeleteTextures(1, &texture);
    framebuffer = depthBuffer = texture = 0;
    // Only the amount this target added leaves the total, so a second free subtracts 0.
    AllPixels() -= heldPixels;
    heldPixels = 0;
    return true;
}

void TargetTexture::Clean() {
    Bind();
    tarn::DrawBatch& batch = tarn::DrawBatch::Get();
    // With blending on, a quad of alpha 0 would leave the old pixels unchanged; off, it replaces
    // them.
    batch.SetBlending(false);
    DrawSquareColor(GenericRect<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0, 0,
                    0, false, 0.0f);
    batch.SetBlending(true);
    UnBind();
}
