// The demo's first screen in the real program: its pictures come from the
// engine package, drawn by the project's own tool, and its sounds from the
// effects and music packages that another tool of the project makes.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundSourcePool.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/image/ImageDecoder.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/flow/DemoState.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestFiles.h"

namespace {
// The hero sheet as packed for the demo.
tarn::DecodedImage PackedHeroSheet() {
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "engine/enginedata.kelp", GetBasePath("demo.kelp"));
    if (!ResourceManager::GetInstance().Load("demo.kelp", "engine"))
        return {};
    SDL_RWops* stream = ResourceManager::GetInstance().GetFile("engine:hero.png");
    tarn::DecodedImage image = tarn::DecodeImageStream(stream);
    if (stream)
        SDL_RWclose(stream);
    return image;
}

bool IsDemoGrey(uint8_t level) {
    return level == 0 || level == 85 || level == 170 || level == 255;
}
}  // namespace

TEST(DemoState, ShowsTheRecolouredTwinAndTheCoin) {
    const tarn::DecodedImage sheet = PackedHeroSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet.width, 64);
    ASSERT_EQ(sheet.height, 16);
    // Drawn in the palette's grey levels only.
    for (size_t i = 0; i < static_cast<size_t>(sheet.width) * sheet.height; ++i) {
        const uint8_t* p = &sheet.pixels[i * 4];
        ASSERT_TRUE(p[3] == 0 || (p[3] == 255 && p[0] == p[1] && p[1] == p[2] && IsDemoGrey(p[0]))) << i;
    }

    const std::string shot = GetBasePath("shot.png");
    tarn::test::GameRunOptions options;
    options.frames = 6;
    options.env["TARN_TEST_SCREENSHOT"] = shot;
    const auto run = tarn::test::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* failure : {"cannot be loaded", "Cannot preload", "FAAAAIL", "Failed to create", "GL error"})
        EXPECT_EQ(run.console.find(failure), std::string::npos) << failure << "\n" << run.console;

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int y) { return pixels + (y * width + x) * 4; };
    // The twin: the hero's first frame with every grey moved, over the
    // white band where the hero is transparent.
    const ColorReplacer twin = DemoState::TwinColors();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t source = sheet.Word(static_cast<size_t>(y) * sheet.width + x);
            const uint8_t expected = source >> 24 == 0 ? 255 : static_cast<uint8_t>(twin.Get(source));
            EXPECT_EQ(at(DemoState::kTwinX + x, DemoState::kTwinY + y)[0], expected) << x << "," << y;
        }
    // Whatever frame the coin shows, its middle is lit over the black band.
    EXPECT_NE(at(DemoState::kCoinX + 7, DemoState::kCoinY + 7)[0], 0);
    EXPECT_EQ(at(DemoState::kCoinX + 20, DemoState::kCoinY + 7)[0], 0);
    stbi_image_free(pixels);
}

namespace {
// The demo's content beside a test's base folder, as the program has it.
void StageDemoContent() {
    namespace fs = std::filesystem;
    const fs::path source(tarn::test::ExecutableFolder());
    fs::copy(source / "engine", GetBasePath("engine"), fs::copy_options::recursive);
    for (const char* package : {"snd.kelp", "bgm.kelp"})
        fs::copy_file(source / package, GetBasePath(package));
}

ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}
}  // namespace

TEST(DemoState, FadesTheTuneInAndBlipsWhenTheHeroWraps) {
    StageDemoContent();
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartAudio | kStartBaseFiles);
    Game& game = Game::Engine();
    auto* demo = new DemoState();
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
    EXPECT_EQ(pool.GetOwnerChannels()[0], DemoState::kMusicChannel);
    ASSERT_EQ(Sound::GetFades().size(), 1u);
    EXPECT_FLOAT_EQ(Sound::GetFades()[0].target, 0.75f);

    // A step long enough to carry the hero past the right edge.
    demo->Update(50.0f);
    const ALuint blip = pool.GetSources()[1];
    EXPECT_EQ(SourceInt(blip, AL_SOURCE_STATE), AL_PLAYING);
    ALint blipChannels = 0;
    alGetBufferi(static_cast<ALuint>(SourceInt(blip, AL_BUFFER)), AL_CHANNELS, &blipChannels);
    EXPECT_EQ(blipChannels, 1);
    EXPECT_EQ(pool.GetOwnerChannels()[1], DemoState::kEffectsChannel);

    // The state takes its sounds along when it goes.
    game.Close();
    EXPECT_TRUE(Sound::GetFades().empty());
}

TEST(DemoState, PlaysItsSoundsInTheProgramWithoutComplaint) {
    tarn::test::GameRunOptions options;
    options.frames = 30;
    const auto run = tarn::test::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* failure : {"Cannot load", "failed to open", "No buffer loaded", "Cannot play", "No source",
                                "Cant find any source", "Invalid value", "Invalid name"})
        EXPECT_EQ(run.console.find(failure), std::string::npos) << failure << "\n" << run.console;
}
