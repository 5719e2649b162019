/*
 * Checks the texture half of the asset manager and how sprites use it. Every manager takes its id
 * from one counter and caches one texture handle per key, the alias or, when that is empty, the
 * path. Sprites made through one manager share its handle, while another manager loads its own GL
 * texture. Erase deletes the textures and empties the slots sprites hold, but destroying a manager
 * releases nothing. Sprite::Load and the path constructor go through the global manager, and the
 * fixture writes solid 8×8 red and green PNGs before each texture test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetMannager.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/log/Console.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// Rgba packs the channels into the form PixelAt reports, so drawn pixels compare directly against
// these.
constexpr uint32_t kRed = Rgba(255, 0, 0);
constexpr uint32_t kGreen = Rgba(0, 255, 0);

PixelFunction Plain(uint32_t color) {
    // The coordinates are ignored, so every pixel gets the one colour and the image is solid.
    return [color](int, int) { return color; };
}

class AssetMannagerTexture : public testing::Test {
protected:
    AssetMannagerTexture() : engine(kWindowOnly) {
        WritePng("red.png", 8, 8, Plain(kRed));
        WritePng("green.png", 8, 8, Plain(kGreen));
    }
    EngineHarness engine;
};

// An id of 0 counts as no texture without asking GL.
bool IsTexture(GLuint id) {
    return id != 0 && glIsTexture(id) == GL_TRUE;
}
}  // namespace

// Destroying the first manager does not free id 1 for the next; the global manager is made on
// first use here, so it takes 3, and later calls return that same object.
TEST(AssetMannagerIds, CountFromOneAndAreNeverReused) {
    auto first = std::make_unique<AssetMannager>();
    EXPECT_EQ(first->GetId(), 1);
    first.reset();
    AssetMannager second;
    EXPECT_EQ(second.GetId(), 2);
    EXPECT_EQ(AssetMannager::GetGlobal().GetId(), 3);
    EXPECT_EQ(&AssetMannager::GetGlobal(), &AssetMannager::GetGlobal());
    EXPECT_FALSE(second.IsLogging());
    EXPECT_TRUE(second.GetTextures().empty());
    EXPECT_TRUE(second.GetSounds().empty());
}

TEST_F(AssetMannagerTexture, SpritesOfAPathShareOneTexturePerManager) {
    AssetMannager assets;
    AssetMannager other;
    const Sprite a = assets.MakeSprite("red.png");
    // Two frames over the 8-pixel-wide texture give frames 4 wide and 8 high, the grid checked
    // below.
    const Sprite b = assets.MakeSprite(std::string("red.png"), 2, 1.5f);
    const Sprite c = other.MakeSprite("red.png");
    ASSERT_TRUE(a.IsLoaded());
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.texture, c.texture);
    // c comes from the other manager, so both its handle and its GL texture id differ from a's.
    EXPECT_NE(a.GetTexture()->textureId, c.GetTexture()->textureId);
    EXPECT_EQ(assets.GetTextures().size(), 1u);
    EXPECT_EQ(a.name, "red.png");
    EXPECT_EQ(a.loadMethod.Get(), kTextureNearest);
    EXPECT_EQ(b.GetFrameCount(), 2);
    EXPECT_EQ(b.GetFrameTime(), 1.5f);
    EXPECT_EQ(b.GetRepeatTimes(), 1);
    EXPECT_EQ(b.GetGrid(), GenericPoint<int>(4, 8));
    EXPECT_EQ(a.GetTexture()->loadMethod, kTextureNearest);
    // A frame count of 0 counts one frame.
    const Sprite d = assets.MakeSprite("red.png", 0, 1.0f);
    // A frame count of 1 keeps the grid at the full 8 by 8.
    EXPECT_EQ(d.GetFrameCount(), 1);
    EXPECT_EQ(d.GetGrid(), GenericPoint<int>(8, 8));
}

TEST_F(AssetMannagerTexture, LogLinesOfEachFormWhenLogging) {
    MountImages("pics", {{"red.png", MakePng(2, 2, Plain(kRed))}});
    AssetMannager assets;
    const int id = assets.GetId();
    testing::internal::CaptureStdout();
    // Loaded before SetLogging, so it writes no line, and the next call finds it cached.
    assets.makeTexture(kTextureNearest, "red.png");  // not logging yet
    assets.SetLogging(true);
    assets.makeTexture(kTextureNearest, "red.png");  // cached: no line
    assets.makeTexture(kTextureNearest, "green.png");
    assets.makeTexture(kTextureNearest, "green.png", "leaf");
    // An empty alias prints as "= []" rather than "no alias".
    assets.makeTexture(kTextureNearest, "pics:red.png", "");
    SDL_RWops* stream = ResourceManager::GetInstance().GetFile("pics:red.png");
    assets.makeTexture(stream, kTextureNearest, "stream");
    SDL_RWclose(stream);
    // other.png does not exist yet, so only the "Cannost locate" line with the full base path
    // appears; after the file is written the same call logs a replace-texture line.
    assets.makeTexture("other.png", ColorReplacer(), kTextureNearest);  // missing: named, nothing made
    WritePng("other.png", 2, 2, Plain(kGreen));
    assets.makeTexture("other.png", ColorReplacer(), kTextureNearest);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string tag = "[AssetMannager::makeTexture] ";
    // The whole output is compared, so any extra line fails; the messages must match as written,
    // spellings and double spaces included.
    const std::string expected = tag + Format("Made texture for [green.png] no alias in  manager %d\n", id) + tag +
                                 Format("Made texture for [green.png] = [leaf] in  manager %d\n", id) + tag +
                                 Format("Made texture for [pics:red.png] = [] in  manager %d\n", id) + tag +
                                 Format("Made texture RW for [stream] no alias in  manager %d\n", id) +
                                 "Cannost locate " + GetBasePath("other.png") + "\n" + tag +
                                 Format("Made replace texture for [other.png] no alias in  manager %d\n", id);
    EXPECT_EQ(out, expected);
}

TEST_F(AssetMannagerTexture, KeysDecideWhichImageAPathGets) {
    AssetMannager assets;
    // Under a key of its own, a later request for the key finds it.
    const TextureHandle leaf = assets.makeTexture(kTextureNearest, "green.png", "red.png");
    ASSERT_NE(RecordOf(leaf), nullptr);
    EXPECT_EQ(assets.makeTexture(kTextureNearest, "red.png"), leaf);
    EXPECT_EQ(assets.MakeSprite("red.png").texture, leaf);
    // An empty key means the path.
    const TextureHandle green = assets.makeTexture(kTextureLinear, "green.png", "");
    // This request passes kTextureNearest but gets the handle made with kTextureLinear.
    EXPECT_EQ(assets.makeTexture(kTextureNearest, "green.png"), green);
    EXPECT_NE(green, leaf);
    // The first load decides the method too.
    EXPECT_EQ(RecordOf(green)->loadMethod, kTextureLinear);

    // The path form and the recolouring form share the path as key.
    ColorReplacer toGreen;
    toGreen.AddReplacer(kRed, kGreen);
    AssetMannager plainFirst;
    // Whichever of the plain and recolouring forms comes first fills the key, and the other form
    // gets that handle, so plainFirst holds red and replacedFirst green.
    const TextureHandle plain = plainFirst.makeTexture(kTextureNearest, "red.png");
    EXPECT_EQ(plainFirst.makeTexture("red.png", toGreen, kTextureNearest), plain);
    AssetMannager replacedFirst;
    const TextureHandle replaced = replacedFirst.makeTexture("red.png", toGreen, kTextureNearest);
    EXPECT_EQ(replacedFirst.makeTexture(kTextureNearest, "red.png"), replaced);
    Sprite fromPlain(plain, "red.png", kTextureNearest);
    Sprite fromReplaced = replacedFirst.MakeSprite("red.png");
    // Drawing the two at x 0 and x 10 and sampling the middle of each 8-pixel square shows which
    // image each handle holds.
    const tarn::Picture picture = DrawFrame([&] {
        fromPlain.Render({0, 0}, 0.0);
        fromReplaced.Render({10, 0}, 0.0);
    });
    EXPECT_EQ(PixelAt(picture, 4, 4), kRed);
    EXPECT_EQ(PixelAt(picture, 14, 4), kGreen);
}

TEST_F(AssetMannagerTexture, AFailedLoadIsTriedAgain) {
    AssetMannager assets;
    assets.SetLogging(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(assets.makeTexture(kTextureNearest, "late.png"), nullptr);
    EXPECT_FALSE(assets.MakeSprite("late.png").IsLoaded());
    const std::string failed = testing::internal::GetCapturedStdout();
    // The key stays, without a handle.
    ASSERT_EQ(assets.GetTextures().count("late.png"), 1u);
    // The failed load leaves the key with a null handle, and the later request loads again instead
    // of returning that null.
    EXPECT_EQ(assets.GetTextures().at("late.png"), nullptr);
    EXPECT_NE(failed.find("[Sprite::Preload] [Standard]Cannot preload sprite [" + GetBasePath("late.png") +
                          "] because: "),
              std::string::npos)
        << failed;
    EXPECT_EQ(failed.find("Made texture"), std::string::npos);

    WritePng("late.png", 4, 4, Plain(kRed));
    testing::internal::CaptureStdout();
    const Sprite sprite = assets.MakeSprite("late.png");
    const std::string made = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(sprite.IsLoaded());
    EXPECT_NE(made.find("Made texture for [late.png] no alias"), std::string::npos) << made;
    EXPECT_EQ(assets.GetTextures().at("late.png"), sprite.texture);
}

TEST_F(AssetMannagerTexture, StreamForm) {
    AssetMannager assets;
    testing::internal::CaptureStdout();
    // A null stream returns null, logs nothing and adds no key.
    EXPECT_EQ(assets.makeTexture(nullptr, kTextureNearest, "none"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(assets.GetTextures().empty());

    const char junk[] = "not a picture";
    SDL_RWops* stream = SDL_RWFromConstMem(junk, sizeof junk);
    testing::internal::CaptureStdout();
    EXPECT_EQ(assets.makeTexture(stream, kTextureNearest, "junk"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              Format("[AssetMannager::makeTexture] Failed to create. junk in %d\n", assets.GetId()));
    // The stream is still open for its owner.
    EXPECT_EQ(SDL_RWseek(stream, 0, RW_SEEK_SET), 0);
    SDL_RWclose(stream);

    const std::vector<uint8_t> png = MakePng(3, 2, Plain(kRed));
    stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The alias that just failed can be loaded under again; the record stores kTextureDefault as
    // kTextureNearest here, and width 3 is the 3×2 image's.
    const TextureHandle handle = assets.makeTexture(stream, kTextureDefault, "junk");
    SDL_RWclose(stream);
    ASSERT_NE(RecordOf(handle), nullptr);
    EXPECT_EQ(RecordOf(handle)->storageWidth, 3);
    EXPECT_EQ(RecordOf(handle)->loadMethod, kTextureNearest);

    testing::internal::CaptureStdout();
    EXPECT_EQ(Sprite::Preload(nullptr, kTextureNearest, "nothing"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Sprite::Preload] Cannot preload rw sprite [nothing]\n");
}

TEST_F(AssetMannagerTexture, EraseEmptiesTheSlotsThatHoldersKeep) {
    auto assets = std::make_unique<AssetMannager>();
    Sprite sprite = assets->MakeSprite("red.png");
    // The copy shares the slot with sprite, so the erase empties both.
    const Sprite copy = sprite;
    ASSERT_TRUE(sprite.IsLoaded());
    const GLuint id = sprite.GetTexture()->textureId;
    EXPECT_TRUE(IsTexture(id));

    assets->Erase();
    EXPECT_TRUE(assets->GetTextures().empty());
    EXPECT_FALSE(IsTexture(id));
    EXPECT_FALSE(sprite.IsLoaded());
    EXPECT_FALSE(copy.IsLoaded());
    EXPECT_EQ(copy.GetTexture(), nullptr);
    // Only the slot's content is cleared, so GetTexture gives null through a slot pointer that
    // stays.
    ASSERT_NE(copy.texture, nullptr);  // the shared slot itself stays
    // A second erase finds nothing to free.
    assets->Erase();
    // A stale holder draws nothing, even after the manager is gone.
    assets.reset();
    const tarn::Picture picture = DrawFrame([&] { sprite.Render({0, 0}, 0.0); });
    // The stale sprite draws nothing, so the sampled pixel keeps the background colour.
    EXPECT_EQ(PixelAt(picture, 4, 4), kBackground);

    // A new request after an erase loads again.
    AssetMannager fresh;
    const Sprite again = fresh.MakeSprite("red.png");
    EXPECT_TRUE(again.IsLoaded());
    // The new manager gives a new slot rather than refilling the emptied one.
    EXPECT_NE(again.texture, sprite.texture);
    fresh.Erase();
    fresh.Erase();
    // Erasing twice in a row leaves the sprite from the new manager unloaded too.
    EXPECT_FALSE(again.IsLoaded());
}

TEST_F(AssetMannagerTexture, DestroyingAManagerReleasesNothing) {
    Sprite sprite;
    {
        AssetMannager assets;
        sprite = assets.MakeSprite("red.png");
    }
    // The sprite outlives its manager, and its texture still exists and draws red.
    ASSERT_TRUE(sprite.IsLoaded());
    EXPECT_TRUE(IsTexture(sprite.GetTexture()->textureId));
    const tarn::Picture picture = DrawFrame([&] { sprite.Render({0, 0}, 0.0); });
    EXPECT_EQ(PixelAt(picture, 4, 4), kRed);
}

TEST_F(AssetMannagerTexture, AStateOwnsAManagerOfItsOwn) {
    DrawingState* first = new DrawingState(nullptr);
    DrawingState* second = new DrawingState(nullptr);
    // Each DrawingState carries a manager of its own, so the same path loads twice.
    EXPECT_NE(first->assetManager.GetId(), second->assetManager.GetId());
    const Sprite sprite = first->assetManager.MakeSprite("red.png");
    EXPECT_NE(second->assetManager.MakeSprite("red.png").texture, sprite.texture);
    delete first;
    delete second;
    // The state's manager is gone, its texture is not.
    EXPECT_TRUE(sprite.IsLoaded());
    EXPECT_TRUE(IsTexture(sprite.GetTexture()->textureId));
}

TEST_F(AssetMannagerTexture, SpritesLoadThroughTheGlobalManager) {
    MountImages("pics", {{"red.png", MakePng(4, 2, Plain(kRed))}, {"bad.png", {'x', 'y'}}});
    Sprite plain;
    EXPECT_TRUE(plain.Load("red.png", kTextureDefault));
    // Load goes through the global manager keyed by path; the clip width of 8 comes from the 8×8
    // file on disk.
    EXPECT_EQ(AssetMannager::GetGlobal().GetTextures().at("red.png"), plain.texture);
    EXPECT_EQ(plain.loadMethod.Get(), kTextureLinear);  // the stored method stays
    EXPECT_EQ(plain.name, "");
    EXPECT_FLOAT_EQ(plain.clip.w, 8.0f);

    Sprite packed;
    packed.SetScale({3.0f, 3.0f});
    EXPECT_TRUE(packed.Load("pics:red.png", kTextureNearest));
    // Loading resets the preset scale to 1, and the width of 4 comes from the 4×2 packed image.
    EXPECT_EQ(packed.GetScale(), GenericPoint<float>(1.0f, 1.0f));
    EXPECT_EQ(packed.GetWidth(), 4);
    EXPECT_EQ(AssetMannager::GetGlobal().GetTextures().at("pics:red.png"), packed.texture);

    testing::internal::CaptureStdout();
    Sprite missing;
    EXPECT_FALSE(missing.Load("pics:none.png", kTextureNearest));
    Sprite bad;
    EXPECT_FALSE(bad.Load("pics:bad.png", kTextureNearest));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Cannot load rwop sprite FAAAAIL [pics:none.png]"), std::string::npos) << out;
    EXPECT_NE(out.find("Cannot load rwop sprite FAAAAIL [pics:bad.png]"), std::string::npos) << out;
    // The undecodable file also logs the manager's "Failed to create" line with the global
    // manager's id.
    EXPECT_NE(out.find(Format("Failed to create. pics:bad.png in %d", AssetMannager::GetGlobal().GetId())),
              std::string::npos)
        << out;

    // The path constructor: frames from the loaded texture, method kept at 2.
    const Sprite built("pics:red.png", 2, 3, kTextureDefault, 0.5f);
    EXPECT_TRUE(built.IsLoaded());
    // The path constructor finds the texture already cached by packed.
    EXPECT_EQ(built.texture, packed.texture);
    EXPECT_EQ(built.name, "pics:red.png");
    EXPECT_EQ(built.loadMethod.Get(), kTextureLinear);
    // Two frames across the 4×2 image give frames 2 wide and the full 2 high.
    EXPECT_EQ(built.GetGrid(), GenericPoint<int>(2, 2));
    EXPECT_EQ(built.GetFrameCount(), 2);
    EXPECT_EQ(built.GetRepeatTimes(), 3);
    EXPECT_EQ(built.GetFrameTime(), 0.5f);
}
