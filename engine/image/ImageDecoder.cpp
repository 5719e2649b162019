#include "engine/image/ImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>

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

DecodedImage DecodeImage(const uint8_t* bytes, uint64_t size) {
    DecodedImage image;
    // The decoder counts bytes in an int.
    if (!bytes || size == 0 || size > static_cast<uint64_t>(INT_MAX))
        return image;
    int channels = 0;
    image.pixels.reset(
        stbi_load_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels, 4));
    if (!image.pixels)
        image.width = image.height = 0;
    return image;
}

DecodedImage DecodeImageStream(SDL_RWops* stream) {
    uint64_t length = 0;
    const std::unique_ptr<uint8_t[]> bytes = ReadAllFromRW(stream, length);
    // The reader adds a terminating 0 that is no part of the file.
    if (!bytes || length < 1)
        return {};
    return DecodeImage(bytes.get(), length - 1);
}

}  // namespace tarn
