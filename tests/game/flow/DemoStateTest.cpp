// The demo's first screen in the real program: its pictures come from the
// engine package, drawn by the project's own tool.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include "engine/image/ImageDecoder.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/flow/DemoState.h"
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
