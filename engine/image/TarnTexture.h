#pragma once
#include <GL/glew.h>

#include <cstdint>

#include "engine/image/AlphaCoverage.h"
#include "engine/math/GenericPoint.h"
#include "engine/render/TextureLoadMethod.h"

// One OpenGL texture and what is known about it. Image textures belong to
// the asset manager that made them; text textures to the shared handle of
// their text.
struct TarnTexture {
    GLuint textureId = 0;  // 0 once released
    int storageWidth = 0;
    int storageHeight = 0;
    // The part of the storage that holds the picture (text textures round
    // their storage up to powers of two).
    int usedWidth = 0;
    int usedHeight = 0;
    int loadMethod = kTextureNearest;
    GLenum pixelFormat = GL_RGBA;
    // Where the picture is opaque or clear, read from the pixels it was made
    // of; textures made otherwise tell nothing and are always blended.
    tarn::AlphaCoverage alpha;
};

// Deletes the GL texture (when it still has one) and frees the record.
// Null does nothing.
void ReleaseTarnTexture(TarnTexture* texture);

// Uploads RGBA8 pixels, top row first, into a new texture filtered by the
// method (0 counts as 1) and answers its record.
TarnTexture* MakeTarnTexture(const uint8_t* pixels, int width, int height, TextureLoadMethod method);

// Draws the used part of a texture, untinted, with its top-left corner at
// the position, scaled, and turned by angle degrees about its middle.
void DrawTextureQuad(const TarnTexture* texture, float angle, GenericPoint<int> position, GenericPoint<float> scale);
