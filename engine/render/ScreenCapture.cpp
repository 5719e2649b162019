/*
 * Reads pixels back from GL framebuffers into top-row-first RGBA pictures and saves the screen
 * target as a PNG. WriteScreenTargetPng goes through ReadScreenTarget, which measures the target's
 * texture and passes its framebuffer to ReadFramebuffer. Each step puts back the framebuffer or
 * texture binding it changes.
 */
#include "engine/render/ScreenCapture.h"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/render/DrawBatch.h"
#include "engine/render/ScreenManager.h"

namespace tarn {

Picture ReadFramebuffer(GLuint framebuffer, int x, int y, int width, int height) {
    Picture picture;
    // A zero or negative size gives a picture with no pixels, which WriteScreenTargetPng treats as
    // nothing to write.
    if (width <= 0 || height <= 0)
        return picture;
    picture.width = width;
    picture.height = height;
    // What was asked to be drawn is in the picture.
    FlushDrawing();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows come packed without padding, matching the width × 4 stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL's first row is the bottom one.
    const size_t stride = static_cast<size_t>(width) * 4;
    picture.pixels.resize(rows.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(&rows[(height - 1 - row) * stride], stride, &picture.pixels[row * stride]);
    return picture;
}

Picture ReadScreenTarget() {
    const ScreenManager& screen = ScreenManager::GetInstance();
    // Without a framebuffer there is no target to read: an empty picture.
    if (screen.targetFramebuffer == 0)
        return {};
    // The target follows the window's size after a resize: ask it.
    GLint width = 0;
    GLint height = 0;
    GLint previous = 0;
    // The bound texture is saved and rebound afterwards so the size query leaves it as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, screen.targetTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return ReadFramebuffer(screen.targetFramebuffer, 0, 0, width, height);
}

bool WriteScreenTargetPng(const std::string& path) {
    const Picture picture = ReadScreenTarget();
    if (picture.pixels.empty())
        return false;
    // stbi_write_png returns 0 on failure; the stride is the packed width × 4.
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                          picture.width * 4) != 0;
}

}  // namespace tarn
