#include "engine/render/TextureLoadMethod.h"

#include <GL/glew.h>

void SetTextureFilter(TextureLoadMethod method) {
    GLint filter = 0;
    switch (method.Get()) {
    case kTextureDefault:
    case kTextureNearest: filter = GL_NEAREST; break;
    // No texture builds mipmaps, so the smooth choice filters like linear:
    // a mipmapped filter would sample levels that do not exist.
    case kTextureLinear:
    case kTextureSmooth: filter = GL_LINEAR; break;
    default: return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

uint32_t NextPowerOfTwo(uint32_t v) {
    if (v == 0)
        return 0;
    uint32_t power = 1;
    while (power < v && power != 0x80000000u)
        power <<= 1;
    return power < v ? 0 : power;
}
