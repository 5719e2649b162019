#pragma once
#include <GL/glew.h>

#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "engine/core/ScriptTracked.h"

// An off-screen render target: a framebuffer with a colour texture and a
// depth buffer that code binds, draws into, and later draws like a picture.
// It owns its GL objects: FreeTexture, the next Generate and its deletion
// release them, so it cannot be copied.
class TargetTexture : public ScriptTracked {
public:
    TargetTexture() = default;
    // Frees the GL objects while a GL context is current (after the window
    // closed there is nothing left to free).
    ~TargetTexture();
    TargetTexture(const TargetTexture&) = delete;
    TargetTexture& operator=(const TargetTexture&) = delete;

    // Makes the GL objects at that size, cleared to transparent black. A
    // target that already holds objects frees them first.
    bool Generate(int width, int height);
    // Later drawing lands in the target, one unit per target pixel, y down.
    // Binds do not nest: a second Bind overwrites the remembered binding.
    bool Bind();
    // Drawing goes back to the framebuffer bound before Bind (the screen
    // target when none was), with the screen's viewport and projection.
    bool UnBind();
    // Draws the picture upright with its top-left corner at the position;
    // the scale applies to the position too. An empty target draws nothing.
    void Render(GenericPoint<float> position);
    // Deletes the GL objects; the target is empty until the next Generate.
    bool FreeTexture();
    void SetScale(GenericPoint<float> value) { scale = value; }
    // Clears the whole target to transparent black.
    void Clean();

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    GLuint GetTexture() const { return texture; }
    GLuint GetFramebuffer() const { return framebuffer; }
    GLuint GetDepthBuffer() const { return depthBuffer; }
    GenericPoint<float> GetScale() const { return scale; }

    // The pixels this target's GL objects hold (0 while it has none), and
    // those of every target together: what callers that make targets on
    // request bound the memory they take by.
    int64_t GetHeldPixels() const { return heldPixels; }
    static int64_t AllHeldPixels();

private:
    int requestedWidth = 0;
    int requestedHeight = 0;
    int width = 0;
    int height = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depthBuffer = 0;
    int64_t heldPixels = 0;
    GenericPoint<float> scale{1.0f, 1.0f};
};
