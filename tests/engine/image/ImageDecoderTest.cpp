/*
 * Checks DecodeImage. PNGs become RGBA words with the top row first, other formats and broken or
 * oversized PNGs are refused with zero sides, and the side bound follows the GL texture limit once
 * a context exists. The helpers build PNGs by hand from stored deflate blocks, so large blank
 * images cost few bytes and need no compressor. PutChunk frames each chunk with its length and
 * Crc32, and MakeBlankPng writes the header, data and end chunks.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/StartFlags.h"
#include "engine/image/ImageDecoder.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"

using tarn::DecodeImage;
using tarn::test::MakePng;
using tarn::test::Rgba;

namespace {
// Big-endian shifts by 24, 16, 8, 0 and little-endian by 0, 8, 16, 24; PNG lengths and CRCs are
// big-endian.
void PutU32(std::vector<uint8_t>& out, uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

// The bitwise CRC-32 that PNG chunks carry, started at all ones and complemented at the end. 0u -
// (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is applied
// only on a set bit.
uint32_t Crc32(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data only. The CRC covers the four type letters and the data, from start
// onward.
void PutChunk(std::vector<uint8_t>& png, const char* kind, const std::vector<uint8_t>& data) {
    PutU32(png, static_cast<uint32_t>(data.size()), true);
    const size_t start = png.size();
    png.insert(png.end(), kind, kind + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutU32(png, Crc32(png.data() + start, png.size() - start), true);
}

// A well-formed black PNG of one bit per pixel: large sides for few bytes,
// its pixels stored uncompressed so that the test needs no compressor.
std::vector<uint8_t> MakeBlankPng(uint32_t width, uint32_t height) {
    // For the 16384-pixel row used below this is 1 + 2048 = 2049 bytes.
    const size_t row = 1 + (width + 7) / 8;  // filter byte and the bits
    // All zeros: filter 0 on each row and black pixels.
    const std::vector<uint8_t> raw(row * height, 0);
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // A stored block holds at most 65535 bytes and is led by its final flag, then its length and
    // that length's complement, both little-endian. The loop runs at least once, so an empty image
    // still gets one final block.
    for (size_t at = 0;;) {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<uint8_t>(length));
        zlib.push_back(static_cast<uint8_t>(length >> 8));
        zlib.push_back(static_cast<uint8_t>(~length));
        zlib.push_back(static_cast<uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
        if (last)
            break;
    }
    // Adler-32 of all zeros: the sum stays 1, the sum of sums counts bytes.
    PutU32(zlib, static_cast<uint32_t>((raw.size() % 65521) << 16 | 1), true);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, width, true);
    PutU32(header, height, true);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// The PNG with the length of the chunk after the header replaced.
std::vector<uint8_t> WithFirstChunkLength(std::vector<uint8_t> png, uint32_t length) {
    // The signature takes 8 bytes, the header chunk's length, type and CRC take 12, and its data
    // 13, so 33 is where the next chunk's length begins.
    constexpr size_t kAfterHeader = 8 + 12 + 13;
    for (int i = 0; i < 4; ++i)
        png[kAfterHeader + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    return png;
}

// The stb_image_write callback; context is the output vector.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
}  // namespace

TEST(ImageDecoder, PngToRgbaTopRowFirst) {
    const uint32_t colors[] = {Rgba(10, 20, 30), Rgba(40, 50, 60, 70), Rgba(255, 0, 0), Rgba(0, 0, 255, 0)};
    const auto png = MakePng(2, 2, [&](int x, int y) { return colors[y * 2 + x]; });
    const tarn::DecodedImage image = DecodeImage(png.data(), png.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // Word(i) indexes y × 2 + x, the order the colours were given in, so the top row comes first.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(image.Word(i), colors[i]) << i;

    const auto blank = MakeBlankPng(16384, 1);
    const tarn::DecodedImage wide = DecodeImage(blank.data(), blank.size());
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide.width, 16384);
    // A grey value of 0 decodes as opaque black.
    EXPECT_EQ(wide.Word(16383), Rgba(0, 0, 0));
}

TEST(ImageDecoder, RefusesOtherFormatsAndSizesNoTextureHolds) {
    const uint8_t pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    const float light[2 * 2 * 3] = {1, 0, 0, 0, 1, 0, 0, 0, 1, .5f, .5f, .5f};
    std::vector<uint8_t> bmp, tga, jpg, hdr;
    ASSERT_TRUE(stbi_write_bmp_to_func(Append, &bmp, 2, 2, 3, pixels));
    ASSERT_TRUE(stbi_write_tga_to_func(Append, &tga, 2, 2, 3, pixels));
    ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpg, 2, 2, 3, pixels, 90));
    ASSERT_TRUE(stbi_write_hdr_to_func(Append, &hdr, 2, 2, 3, light));
    std::vector<uint8_t> ppm = Bytes("P6\n2 2\n255\n");
    ppm.insert(ppm.end(), pixels, pixels + sizeof pixels);
    // A bare 18-byte TGA header of 16384 × 16384 once made a gigabyte of
    // pixels out of nothing and called it a picture.
    const std::vector<uint8_t> blank = MakeBlankPng(4, 4);
    const std::vector<uint8_t> tgaHeader = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 32, 0x20};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // For the pixel bound, side × (kMaxImagePixels / side + 1) exceeds kMaxImagePixels even though
    // each side is within its bound. Cutting at 33 bytes keeps only the signature and header
    // chunk. An empty chunk is 12 bytes, so dropping 12 removes exactly the end chunk.
    const Case cases[] = {
        {"BMP", bmp},
        {"TGA", tga},
        {"JPEG", jpg},
        {"HDR", hdr},
        {"PPM", ppm},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 255, 255, 0, 0, 0,
                 ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';'}},
        {"TGA header alone", tgaHeader},
        {"one pixel wider than a texture", MakeBlankPng(tarn::kMaxImageSideWithoutContext + 1, 1)},
        {"one pixel taller than a texture", MakeBlankPng(1, tarn::kMaxImageSideWithoutContext + 1)},
        // Each side fits, the whole does not.
        {"more pixels than the bound", MakeBlankPng(tarn::kMaxImageSideWithoutContext,
                                                     tarn::kMaxImagePixels / tarn::kMaxImageSideWithoutContext + 1)},
        {"PNG cut after its header", std::vector<uint8_t>(blank.begin(), blank.begin() + 33)},
        // Refused before the decoder allocates the 2 GB the chunk states.
        {"PNG chunk longer than the file", WithFirstChunkLength(blank, 0x74000000)},
        {"PNG without its end chunk", std::vector<uint8_t>(blank.begin(), blank.end() - 12)},
    };
    // A refusal must also leave width and height at 0.
    for (const Case& c : cases) {
        const tarn::DecodedImage image = DecodeImage(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(image) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_EQ(image.height, 0) << c.what;
    }
}

TEST(ImageDecoder, SideBoundIsTheTextureLimitOfTheCurrentContext) {
    // Checked before the harness creates a context.
    EXPECT_EQ(tarn::MaxImageSide(), tarn::kMaxImageSideWithoutContext);
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen);
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    EXPECT_EQ(tarn::MaxImageSide(), limit);
}
