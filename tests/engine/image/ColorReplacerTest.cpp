/*
 * Checks that ColorReplacer maps whole 32-bit colours, alpha included, in a single step, and that
 * Sprite::Preload applies it to pixels loaded from a plain file or from a package entry. The
 * textures are read back from GL and also drawn to the screen through an asset manager. Failed
 * loads must give no texture and print only the package's own reason.
 */
#include <gtest/gtest.h>

#include "engine/core/StartFlags.h"
#include "engine/image/ColorReplacer.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueRed = 0xFF0000FFu;  // r is the low byte
constexpr uint32_t kGreen = Rgba(0, 255, 0);
constexpr uint32_t kReplacerBlue = Rgba(0, 0, 255);

// The texture's pixels as GL holds them, top row first.
std::vector<uint32_t> TexturePixels(const TarnTexture* texture) {
    // Sized to the whole storage, storageWidth × storageHeight, not only the used part. On a
    // little-endian host each four RGBA bytes form the same word that Rgba packs, and the binding
    // returns to 0 afterwards.
    std::vector<uint32_t> pixels(static_cast<size_t>(texture->storageWidth) * texture->storageHeight);
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

// Four pixels across: opaque black, transparent black, green, blue.
uint32_t Strip(int x, int) {
    // Indexed by x alone, so only x from 0 to 3 is valid; the row is ignored.
    const uint32_t colors[] = {kOpaqueBlack, 0u, kGreen, kReplacerBlue};
    return colors[x];
}
}  // namespace

TEST(ColorReplacer, LooksUpExactColours) {
    ColorReplacer replacer;
    EXPECT_EQ(replacer.Get(0x12345678u), 0x12345678u);
    replacer.AddReplacer(kOpaqueBlack, kOpaqueRed);
    replacer.AddReplacer(1, 2);
    replacer.AddReplacer(1, 3);  // the later target wins
    replacer.AddReplacer(3, 4);  // no chains: 1 still gives 3
    EXPECT_EQ(replacer.Get(kOpaqueBlack), kOpaqueRed);
    // 0 is transparent black, which differs from the opaque black key only in its alpha byte.
    EXPECT_EQ(replacer.Get(0u), 0u);  // alpha counts
    EXPECT_EQ(replacer.Get(1), 3u);
    EXPECT_EQ(replacer.Get(3), 4u);
    EXPECT_EQ(replacer.Get(7), 7u);
    // The copy keeps its entries after the original is cleared.
    ColorReplacer copy = replacer;
    replacer.clear();
    EXPECT_EQ(replacer.Get(kOpaqueBlack), kOpaqueBlack);
    EXPECT_EQ(replacer.Get(1), 1u);
    EXPECT_TRUE(replacer.present.empty());
    EXPECT_EQ(copy.Get(1), 3u);
}

TEST(ColorReplacer, RecoloursImagesAsTheyLoad) {
    EngineHarness engine(kStartSDL | kStartScreen);
    WritePng("strip.png", 4, 1, Strip);
    MountImages("pics", {{"strip.png", MakePng(4, 1, Strip)}});
    ColorReplacer replacer;
    replacer.AddReplacer(kOpaqueBlack, kOpaqueRed);
    replacer.AddReplacer(kGreen, kReplacerBlue);
    replacer.AddReplacer(kReplacerBlue, kGreen);  // swapped, not chained

    const std::vector<uint32_t> expected = {kOpaqueRed, 0u, kReplacerBlue, kGreen};
    for (const std::string path : {"strip.png", "pics:strip.png"}) {
        TarnTexture* texture = Sprite::Preload(path, replacer, kTextureDefault);
        ASSERT_NE(texture, nullptr) << path;
        // kTextureDefault is expected to resolve to nearest sampling for both paths.
        EXPECT_EQ(texture->loadMethod, kTextureNearest) << path;
        EXPECT_EQ(texture->storageWidth, 4);
        EXPECT_EQ(texture->usedHeight, 1);
        EXPECT_EQ(texture->pixelFormat, static_cast<GLenum>(GL_RGBA));
        EXPECT_EQ(TexturePixels(texture), expected) << path;
        ReleaseTarnTexture(texture);
    }

    // Through an asset manager and onto the screen.
    AssetMannager assets;
    const TextureHandle handle = assets.MakeReplacedTexture(Sprite(), "strip.png", replacer);
    ASSERT_NE(RecordOf(handle), nullptr);
    Sprite sprite(handle, "strip.png", kTextureNearest);
    // Scaled 4 times from x 20, the four source pixels cover columns 20–23, 24–27, 28–31 and
    // 32–35, and each probe below sits in one of them.
    sprite.SetScale({4.0f, 4.0f});
    const tarn::Picture picture = DrawFrame([&] { sprite.Render({20, 20}, 0.0); });
    EXPECT_EQ(PixelAt(picture, 21, 21), kOpaqueRed);
    EXPECT_EQ(PixelAt(picture, 25, 21), kBackground);  // transparent black stays transparent
    EXPECT_EQ(PixelAt(picture, 29, 21), kReplacerBlue);
    EXPECT_EQ(PixelAt(picture, 33, 21), kGreen);
}

TEST(ColorReplacer, FailuresGiveNoTexture) {
    EngineHarness engine(kStartSDL | kStartScreen);
    // The package entry holds just two bytes, which cannot be an image.
    MountImages("pics", {{"bad.png", {'n', 'o'}}});
    WriteText("bad.png", "not an image");
    const ColorReplacer replacer;
    testing::internal::CaptureStdout();
    // An empty path, a text file and the two-byte package entry all fail without printing
    // anything.
    EXPECT_EQ(Sprite::Preload("", replacer, kTextureNearest), nullptr);
    EXPECT_EQ(Sprite::Preload("bad.png", replacer, kTextureNearest), nullptr);
    EXPECT_EQ(Sprite::Preload("pics:bad.png", replacer, kTextureNearest), nullptr);
    const std::string quiet = testing::internal::GetCapturedStdout();
    EXPECT_EQ(quiet, "");
    // A missing plain file is named by the file reader ("Cannost locate").
    EXPECT_EQ(Sprite::Preload("none.png", replacer, kTextureNearest), nullptr);
    testing::internal::CaptureStdout();
    // Only this call is captured, so the output holds just the package's message.
    EXPECT_EQ(Sprite::Preload("pics:none.png", replacer, kTextureNearest), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    // Its reason is the package's own, not the missing file's just before.
    EXPECT_EQ(out, "Error loading [pics:none.png]: no entry of that name was found\n");
}
