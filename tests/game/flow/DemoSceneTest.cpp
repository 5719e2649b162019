// The demo scene: the engine's services at work together on the demo
// content, its pictures and bitmap font from the engine package drawn by the
// project's own tool, its sounds from the packages another tool makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/image/ImageDecoder.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/text/GlyphTable.h"
#include "tests/game/flow/DemoScene.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"
#include "objects/pickups/HealthItem.h"
#include "objects/pool/Basepool.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameProcess.h"
#include "tests/support/DrawingState.h"
#include "tests/support/TestFiles.h"

namespace {
// The demo's engine package, mounted under its alias.
bool MountPackedEngine() {
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "engine/enginedata.kelp", GetBasePath("demo.kelp"));
    return ResourceManager::GetInstance().Load("demo.kelp", "engine");
}

tarn::DecodedImage PackedImage(const std::string& address) {
    SDL_RWops* stream = ResourceManager::GetInstance().GetFile(address);
    tarn::DecodedImage image = tarn::DecodeImageStream(stream);
    if (stream)
        SDL_RWclose(stream);
    return image;
}

// The hero sheet as packed for the demo.
tarn::DecodedImage PackedHeroSheet() {
    if (!MountPackedEngine())
        return {};
    return PackedImage("engine:hero.png");
}

// The demo's content beside a test's base folder, as the program has it.
void StageDemoContent() {
    namespace fs = std::filesystem;
    const fs::path source(tarn::test::ExecutableFolder());
    fs::copy(source / "engine", GetBasePath("engine"), fs::copy_options::recursive);
    for (const char* package : {"snd.kelp", "bgm.kelp", "data.kelp"})
        fs::copy_file(source / package, GetBasePath(package));
}

// The scene's screen target after a few frames, with every service up.
struct SceneRun {
    tarn::test::EngineHarness engine{kStartSDL | kStartScreen | kStartAudio | kStartFonts};
    tarn::Picture shot;
};

void RunScene(SceneRun& run) {
    if (!ResourceManager::GetInstance().GetPackage("engine")) {
        ASSERT_TRUE(MountPackedEngine());
    }
    const std::string console = tarn::test::CapturedStdout([&] {
        tarn::test::RunFrames(new DemoScene(), 6);
        run.shot = tarn::ReadScreenTarget();
    });
    for (const char* failure : {"cannot be loaded", "Cannot preload", "FAAAAIL", "Failed to create", "GL error",
                                "Cannot load", "Unknow", "failed to open", "No buffer loaded", "Cannot play",
                                "No source", "Cant find any source", "Invalid value", "Invalid name"})
        EXPECT_EQ(console.find(failure), std::string::npos) << failure << "\n" << console;
    ASSERT_EQ(run.shot.width, 160);
}

bool IsDemoGrey(uint8_t level) {
    return level == 0 || level == 85 || level == 170 || level == 255;
}
}  // namespace

TEST(DemoScene, ShowsTheRecolouredTwinAndTheCoin) {
    const tarn::DecodedImage sheet = PackedHeroSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet.width, 64);
    ASSERT_EQ(sheet.height, 16);
    // Drawn in the palette's grey levels only.
    for (size_t i = 0; i < static_cast<size_t>(sheet.width) * sheet.height; ++i) {
        const uint8_t* p = &sheet.pixels[i * 4];
        ASSERT_TRUE(p[3] == 0 || (p[3] == 255 && p[0] == p[1] && p[1] == p[2] && IsDemoGrey(p[0]))) << i;
    }

    StageDemoContent();
    SceneRun run;
    RunScene(run);
    ASSERT_FALSE(HasFatalFailure());
    const auto at = [&](int x, int y) { return run.shot.At(x, y); };
    // The twin: the hero's first frame with every grey moved, over the
    // white band where the hero is transparent.
    const ColorReplacer twin = DemoScene::TwinColors();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t source = sheet.Word(static_cast<size_t>(y) * sheet.width + x);
            const uint8_t expected = source >> 24 == 0 ? 255 : static_cast<uint8_t>(twin.Get(source));
            EXPECT_EQ(at(DemoScene::kTwinX + x, DemoScene::kTwinY + y)[0], expected) << x << "," << y;
        }
    // Whatever frame the coin shows, its middle is lit over the black band.
    EXPECT_NE(at(DemoScene::kCoinX + 7, DemoScene::kCoinY + 7)[0], 0);
    EXPECT_EQ(at(DemoScene::kCoinX + 20, DemoScene::kCoinY + 7)[0], 0);
}

TEST(DemoScene, ShowsATrueTypeLineAndABitmapLineOnThePanel) {
    ASSERT_TRUE(MountPackedEngine());
    const tarn::DecodedImage sheet = PackedImage("engine:font.png");
    ASSERT_TRUE(sheet);
    // Glyphs in the darkest grey on transparency.
    for (size_t i = 0; i < static_cast<size_t>(sheet.width) * sheet.height; ++i)
        ASSERT_TRUE(sheet.Word(i) == 0 || sheet.Word(i) == 0xFF000000u) << i;
    SDL_RWops* stream = ResourceManager::GetInstance().GetFile("engine:font.kelpt");
    ASSERT_NE(stream, nullptr);
    uint64_t length = 0;
    const auto table = ReadAllFromRW(stream, length);
    SDL_RWclose(stream);
    GlyphMap glyphs;
    ParseGlyphTable(reinterpret_cast<const char*>(table.get()), glyphs);
    // Every character of the line has a glyph, the escaped ones included.
    for (const char c : std::string(DemoScene::kFontLine) + "\n")
        ASSERT_EQ(glyphs.count(static_cast<signed char>(c)), 1u) << c;
    EXPECT_TRUE(glyphs.at('\n').newLine);

    StageDemoContent();
    SceneRun run;
    RunScene(run);
    ASSERT_FALSE(HasFatalFailure());
    const tarn::Picture& shot = run.shot;

    // The bitmap line: each glyph's cell of the sheet, over the white panel.
    int pen = DemoScene::kFontLineX;
    for (const char c : std::string(DemoScene::kFontLine)) {
        const Glyph& g = glyphs.at(static_cast<signed char>(c));
        for (int y = 0; y < g.clipH; ++y)
            for (int x = 0; x < g.clipW; ++x) {
                const uint8_t* source = &sheet.pixels[(static_cast<size_t>(g.clipY + y) * sheet.width + g.clipX + x) * 4];
                const uint8_t expected = source[3] == 0 ? 255 : source[0];
                EXPECT_EQ(shot.At(pen + x, DemoScene::kFontLineY + y)[0], expected) << c << " at " << x << "," << y;
            }
        pen += g.advance + g.clipW;
    }

    // The TrueType line: solid black on the white panel, nothing else.
    int black = 0;
    for (int y = DemoScene::kPanelY; y < DemoScene::kFontLineY; ++y)
        for (int x = DemoScene::kPanelX; x < DemoScene::kPanelX + DemoScene::kPanelW; ++x) {
            const uint8_t level = shot.At(x, y)[0];
            ASSERT_TRUE(level == 0 || level == 255) << x << "," << y;
            black += level == 0 ? 1 : 0;
            if (x < DemoScene::kTitleX || y < DemoScene::kTitleY) {
                EXPECT_EQ(level, 255) << x << "," << y;
            }
        }
    EXPECT_GT(black, 40);
}

namespace {
ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}
}  // namespace

TEST(DemoScene, FadesTheTuneInAndBlipsWhenTheHeroWraps) {
    StageDemoContent();
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartAudio | kStartBaseFiles);
    Game& game = Game::Engine();
    auto* demo = new DemoScene();
    game.PushState(demo);
    game.Begin();
    engine.Steps(3);

    const Sound& music = demo->GetMusic();
    ASSERT_TRUE(music.IsOpen());
    const ALuint source = music.GetSource();
    ASSERT_NE(source, 0u);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_TRUE);
    ALint channels = 0;
    alGetBufferi(static_cast<ALuint>(SourceInt(source, AL_BUFFER)), AL_CHANNELS, &channels);
    EXPECT_EQ(channels, 2);  // the stereo tune
    const SoundSourcePool& pool = SoundSourcePool::GetInstance();
    EXPECT_EQ(pool.GetOwnerChannels()[0], DemoScene::kMusicChannel);
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].target, 0.75f);

    // A step long enough to carry the hero past the right edge.
    demo->Update(50.0f);
    const ALuint blip = pool.GetSources()[1];
    EXPECT_EQ(SourceInt(blip, AL_SOURCE_STATE), AL_PLAYING);
    ALint blipChannels = 0;
    alGetBufferi(static_cast<ALuint>(SourceInt(blip, AL_BUFFER)), AL_CHANNELS, &blipChannels);
    EXPECT_EQ(blipChannels, 1);
    EXPECT_EQ(pool.GetOwnerChannels()[1], DemoScene::kEffectsChannel);
    // ... and a small explosion goes off where the hero left.
    ASSERT_NE(demo->objects.particlePool, nullptr);
    Particle* explosion = demo->objects.particlePool->get(0);
    ASSERT_FALSE(explosion->IsDead());
    EXPECT_EQ(explosion->box.x, static_cast<float>(DemoScene::kExplosionX));
    EXPECT_EQ(explosion->box.y, static_cast<float>(DemoScene::kExplosionY));
    EXPECT_EQ(explosion->sprite.name, HalfDead::kExplosion);
    EXPECT_TRUE(explosion->sprite.IsLoaded());
    // The pickup beats on where it stands: there is no player to take it.
    const PoolEntry& pickups = demo->objects.poolManager.GetEntries().at(0);
    auto* pickup = static_cast<HealthItem*>(pickups.get(0));
    ASSERT_FALSE(pickup->IsDead());
    EXPECT_EQ(pickup->box.x, static_cast<float>(DemoScene::kPickupX));
    EXPECT_EQ(pickup->sprite.name, HealthItem::kRefillSheet);
    EXPECT_TRUE(pickup->sprite.IsLoaded());

    // The state takes its sounds along when it goes.
    game.Close();
    EXPECT_TRUE(Sound::GetFades().empty());
}

TEST(DemoScene, TheGamePackageHoldsTheEffectAndItemSheets) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(tarn::test::ExecutableFolder()) / "data.kelp", GetBasePath("data.kelp"));
    fs::copy_file(fs::path(tarn::test::ExecutableFolder()) / "snd.kelp", GetBasePath("snd.kelp"));
    ResourceManager& resources = ResourceManager::GetInstance();
    ASSERT_TRUE(resources.Load("data.kelp", "kestrun"));
    ASSERT_TRUE(resources.Load("snd.kelp", "sound"));
    struct Sheet {
        const char* address;
        int width;
        int height;
    };
    // Explosion and pickups: frames of 16 × 16 across; fragments: three
    // columns of 16 (or 32) by rows of 32 (the small sheet's third row the
    // mole's).
    const Sheet sheets[] = {
        {HalfDead::kExplosion, 96, 16},      {HalfDead::kSheet, 48, 192},
        {HalfDead::kBigSheet, 96, 320},       {HealthItem::kDiskSheet, 96, 16},
        {HealthItem::kLifeSheet, 64, 16},    {HealthItem::kRefillSheet, 64, 16},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.address);
        const tarn::DecodedImage image = PackedImage(sheet.address);
        ASSERT_TRUE(image);
        EXPECT_EQ(image.width, sheet.width);
        EXPECT_EQ(image.height, sheet.height);
        size_t painted = 0;
        for (size_t i = 0; i < static_cast<size_t>(image.width) * image.height; ++i) {
            const uint8_t* p = &image.pixels[i * 4];
            ASSERT_TRUE(p[3] == 0 || (p[3] == 255 && p[0] == p[1] && p[1] == p[2] && IsDemoGrey(p[0]))) << i;
            painted += p[3] == 255;
        }
        EXPECT_GT(painted, static_cast<size_t>(image.width) * image.height / 8);
    }
    for (const char* sound : {HalfDead::kBoom, HealthItem::kDiskSound, HealthItem::kLifeSound, HealthItem::kRefillSound}) {
        SDL_RWops* stream = resources.GetFile(sound);
        EXPECT_NE(stream, nullptr) << sound;
        if (stream)
            SDL_RWclose(stream);
    }
}
