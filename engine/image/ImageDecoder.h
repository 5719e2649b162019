#pragma once
// PNG files decoded into RGBA8 pixels, top row first: the one decoder
// behind textures and the window icon. The game ships PNG only; no other
// format is read.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace tarn {

struct DecodedImage {
    struct Free {
        void operator()(uint8_t* pixels) const;
    };
    int width = 0;
    int height = 0;
    // width × height pixels of four bytes r, g, b, a; none when decoding
    // failed.
    std::unique_ptr<uint8_t[], Free> pixels;

    explicit operator bool() const { return pixels != nullptr; }
    // Pixel i as one 32-bit word: r in the low byte, a in the high byte.
    uint32_t Word(size_t i) const;
    void SetWord(size_t i, uint32_t color);
};

// The largest width or height an image may have: what the current OpenGL
// context can hold in a texture, or a fixed bound without a context.
int MaxImageSide();
constexpr int kMaxImageSideWithoutContext = 16384;
// No image holds more pixels than this, whatever its sides (256 MiB of
// RGBA).
constexpr uint64_t kMaxImagePixels = uint64_t{64} << 20;

// Decodes an image held in memory; four channels whatever the file holds.
// The size in the file's header is checked against the bounds above before
// anything is decoded: a picture too large for a texture fails as any
// undecodable file does.
DecodedImage DecodeImage(const uint8_t* bytes, uint64_t size);
// Reads the stream from where it stands to its end and decodes it. The
// stream stays open.
DecodedImage DecodeImageStream(SDL_RWops* stream);

}  // namespace tarn
