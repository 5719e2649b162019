#include "engine/image/ImageDecoder.h"

#include <GL/glew.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/io/FileReader.h"

namespace tarn {

void DecodedImage::Free::operator()(uint8_t* pixels) const {
    stbi_image_free(pixels);
}

uint32_t DecodedImage::Word(size_t i) const {
    const uint8_t* p = &pixels[i * 4];
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void DecodedImage::SetWord(size_t i, uint32_t color) {
    uint8_t* p = &pixels[i * 4];
    p[0] = static_cast<uint8_t>(color);
    p[1] = static_cast<uint8_t>(color >> 8);
    p[2] = static_cast<uint8_t>(color >> 16);
    p[3] = static_cast<uint8_t>(color >> 24);
}

int MaxImageSide() {
    // Asking SDL for the context before video is up would overwrite its
    // error text, which the callers' failure lines print.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext()) {
        GLint side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        if (side > 0)
            return side;
    }
    return kMaxImageSideWithoutContext;
}

namespace {
uint64_t ReadBigEndian32(const uint8_t* p) {
    return uint64_t{p[0]} << 24 | uint64_t{p[1]} << 16 | uint64_t{p[2]} << 8 | p[3];
}

// Every chunk up to the end marker lies inside the file. The decoder sizes
// its buffer for the picture data from a chunk's stated length before it
// reads the chunk, so a tiny file stating gigabytes would otherwise have
// them allocated.
bool ChunksFitFile(const uint8_t* bytes, uint64_t size) {
    constexpr uint64_t kSignature = 8;
    constexpr uint64_t kFrame = 12;  // length, type and check of a chunk
    uint64_t at = kSignature;
    while (at + kFrame <= size) {
        const uint64_t end = at + kFrame + ReadBigEndian32(bytes + at);
        if (end > size)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at = end;
    }
    return false;
}

bool FitsBounds(int width, int height) {
    const int side = MaxImageSide();
    return width > 0 && height > 0 && width <= side && height <= side &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxImagePixels;
}
}  // namespace

// A picture that does not decode says why in SDL's error text, which the
// callers' failure lines print.
DecodedImage DecodeImage(const uint8_t* bytes, uint64_t size) {
    DecodedImage image;
    // The decoder counts bytes in an int.
    if (!bytes || size == 0 || size > static_cast<uint64_t>(INT_MAX)) {
        SDL_SetError("the picture's file is empty or too large to decode");
        return image;
    }
    // The header alone says how much the decoder would allocate and fill.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) {
        SDL_SetError("the picture cannot be decoded (%s)", stbi_failure_reason());
        return image;
    }
    if (!FitsBounds(width, height)) {
        SDL_SetError("the picture's size %d x %d is out of bounds", width, height);
        return image;
    }
    if (!ChunksFitFile(bytes, size)) {
        SDL_SetError("the picture's data runs past the end of its file");
        return image;
    }
    image.pixels.reset(
        stbi_load_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels, 4));
    if (!image.pixels)
        SDL_SetError("the picture cannot be decoded (%s)", stbi_failure_reason());
    else if (image.width != width || image.height != height) {
        SDL_SetError("the picture's size changed while it was decoded");
        image.pixels.reset();
    }
    if (!image.pixels)
        image.width = image.height = 0;
    return image;
}

DecodedImage DecodeImageStream(SDL_RWops* stream) {
    uint64_t length = 0;
    const std::unique_ptr<uint8_t[]> bytes = ReadAllFromRW(stream, length);
    // The reader adds a terminating 0 that is no part of the file.
    if (!bytes || length < 1) {
        SDL_SetError("the picture's stream cannot be read");
        return {};
    }
    return DecodeImage(bytes.get(), length - 1);
}

}  // namespace tarn
