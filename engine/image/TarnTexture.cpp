/*
 * Creates, draws and frees texture records. MakeTarnTexture uploads pixels and builds alpha
 * coverage from them. DrawTextureQuad queues quads into the shared draw batch, so
 * ReleaseTarnTexture must flush that batch before it deletes a texture id.
 */
#include "engine/image/TarnTexture.h"

#include "engine/render/DrawBatch.h"

void ReleaseTarnTexture(TarnTexture* texture) {
    if (!texture)
        return;
    if (texture->textureId != 0) {
        // Pending drawing may still sample it.
        tarn::FlushDrawing();
        glDeleteTextures(1, &texture->textureId);
        texture->textureId = 0;
    }
    delete texture;
}

TarnTexture* MakeTarnTexture(const uint8_t* pixels, int width, int height, TextureLoadMethod method) {
    if (method == kTextureDefault)
        method = kTextureNearest;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    SetTextureFilter(method);
    // Rows of RGBA8 are whole words, so the default unpack alignment holds.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    auto* texture = new TarnTexture;
    texture->textureId = id;
    texture->storageWidth = texture->usedWidth = width;
    texture->storageHeight = texture->usedHeight = height;
    texture->loadMethod = method;
    texture->pixelFormat = GL_RGBA;
    // Coverage is read from the source pixels, with the row stride equal to the width.
    texture->alpha.Build(pixels, width, height, width, method != kTextureLinear && method != kTextureSmooth);
    return texture;
}

void DrawTextureQuad(const TarnTexture* texture, float angle, GenericPoint<int> position, GenericPoint<float> scale) {
    // Textures with no size are skipped, which also keeps the divisions below from dividing by
    // zero.
    if (!texture || texture->storageWidth <= 0 || texture->storageHeight <= 0)
        return;
    const float w = static_cast<float>(texture->usedWidth);
    const float h = static_cast<float>(texture->usedHeight);
    // u and v are the part of the storage the picture fills. A 100-pixel-wide text in 128-pixel
    // storage gives u = 0.78125, so the padding is never drawn.
    const float u = w / static_cast<float>(texture->storageWidth);
    const float v = h / static_cast<float>(texture->storageHeight);
    tarn::Transform2D transform;
    transform.Scale(scale.x, scale.y)
        .Translate(static_cast<float>(position.x) + w / 2.0f, static_cast<float>(position.y) + h / 2.0f)
        .Rotate(angle);
    tarn::BatchVertex corners[4];
    tarn::PlaceQuad(transform, w / 2.0f, h / 2.0f, {0.0f, u, 0.0f, v}, corners);
    tarn::DrawBatch::Get().AddQuad(texture->textureId, &texture->alpha, corners);
}
