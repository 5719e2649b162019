/*
 * Builds and resizes the three GL objects behind a render target. CreateTargetObjects sets the
 * colour texture's filtering and wrapping once, then hands sizing to ResizeTargetStorage before
 * joining texture and depth buffer in a framebuffer, so a new target and a resized one get storage
 * of the same formats.
 */
#include "engine/render/TargetObjects.h"

#include "engine/render/DrawBatch.h"

namespace tarn {

void CreateTargetObjects(int width, int height, GLuint& texture, GLuint& depth, GLuint& framebuffer) {
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    // Sizing goes through the resize path, so creation and every later resize allocate
    // identically.
    ResizeTargetStorage(texture, depth, width, height);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ResizeTargetStorage(GLuint texture, GLuint depth, int width, int height) {
    // Queued drawing is sent first, since it may still draw into or sample the storage about to be
    // replaced.
    FlushDrawing();
    glBindTexture(GL_TEXTURE_2D, texture);
    // No pixel data is given: the storage is allocated with undefined contents, which is why
    // TargetTexture::Generate clears it afterwards.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

}  // namespace tarn
