// The image decoder over any bytes, read from a stream as textures are: a
// decoded image has sides within the bounds and all its pixels.
#include <SDL.h>

#include "engine/image/ImageDecoder.h"
#include "fuzz/FuzzHarness.h"

int FuzzImage(const uint8_t* data, size_t size) {
    // No bytes, no stream: SDL makes none over nothing, as an empty package
    // entry opens none.
    SDL_RWops* stream = size == 0 ? nullptr : SDL_RWFromConstMem(data, static_cast<int>(size));
    tarn::fuzz::Check(size == 0 || stream != nullptr, "a stream over the input");
    const tarn::DecodedImage image = tarn::DecodeImageStream(stream);
    if (stream)
        SDL_RWclose(stream);
    if (!image) {
        tarn::fuzz::Check(image.width == 0 && image.height == 0, "a failed image has no size");
        return 0;
    }
    const int side = tarn::MaxImageSide();
    tarn::fuzz::Check(image.width > 0 && image.height > 0, "a decoded image is not empty");
    tarn::fuzz::Check(image.width <= side && image.height <= side, "a decoded image fits a texture");
    const uint64_t count = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
    tarn::fuzz::Check(count <= tarn::kMaxImagePixels, "a decoded image has no more pixels than the bound");
    // Read the first and the last pixel: both must lie in the buffer.
    volatile uint32_t ends = image.Word(0) ^ image.Word(static_cast<size_t>(count - 1));
    (void)ends;
    return 0;
}

TARN_FUZZ_HARNESS("image", FuzzImage)
