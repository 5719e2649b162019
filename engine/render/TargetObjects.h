#pragma once
// The GL objects behind every render target (the screen target and each
// TargetTexture): an RGBA colour texture with nearest filtering, clamped at
// the edges, a 16-bit depth renderbuffer, and a framebuffer joining them.
#include <GL/glew.h>

namespace tarn {

// Makes the three objects at width × height on texture unit 0; framebuffer
// 0 is bound afterwards.
void CreateTargetObjects(int width, int height, GLuint& texture, GLuint& depth, GLuint& framebuffer);
// Gives existing objects new, empty storage of another size.
void ResizeTargetStorage(GLuint texture, GLuint depth, int width, int height);

}  // namespace tarn
