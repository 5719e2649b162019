#pragma once
#include <GL/glew.h>

// Render state shared by the drawing code.
struct RenderState {
    // The framebuffer binding saved by the last render-target bind; 0 when none.
    GLint rememberedFramebuffer = 0;
    // The colour the screen target is cleared to; the palette code sets it.
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The program that was current when the shared unbind step last ran.
    GLint lastProgram = 0;
};

RenderState& GetRenderState();
