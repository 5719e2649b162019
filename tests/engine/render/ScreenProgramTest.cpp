// The real program, stopped by its frame limit, writes the last picture of
// its screen target for the test to look at.
#include <gtest/gtest.h>

#include <signal.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "engine/io/BasePath.h"
#include "tests/support/GameProcess.h"

using tarn::test::GameRunOptions;
using tarn::test::RunGame;

TEST(ScreenProgram, ScreenTargetIsWrittenAtTheFrameLimit) {
    const std::string shot = GetBasePath("shot.png");
    GameRunOptions options;
    options.frames = 8;
    options.env["TARN_TEST_SCREENSHOT"] = shot;
    const auto run = RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.console.find("Shader error"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("Program error"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("GL error"), std::string::npos) << run.console;

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << run.output;
    // The target keeps the window's scale: whole logical pixels.
    ASSERT_GE(width, 160);
    const int scale = width / 160;
    EXPECT_EQ(width, 160 * scale);
    EXPECT_EQ(height, 144 * scale);
    const auto at = [&](int x, int y) { return pixels + (y * scale * width + x * scale) * 4; };
    // The first screen, the studio logo, in the grey levels the palette
    // program later recolours: a black card, a white ring round a light
    // emblem, upright: the ring's top at row 36, the name below it.
    EXPECT_EQ(at(150, 40)[0], 0);
    EXPECT_EQ(at(150, 40)[3], 255);
    EXPECT_EQ(at(80, 36)[0], 255);
    EXPECT_EQ(at(80, 36)[1], 255);
    EXPECT_EQ(at(70, 56)[0], 170);
    EXPECT_EQ(at(80, 30)[0], 0);
    int name = 0;
    for (int y = 90; y < 100; ++y)
        for (int x = 40; x < 120; ++x)
            name += at(x, y)[0] == 255;
    EXPECT_GT(name, 40);
    int above = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x)
            above += at(x, y)[0] != 0;
    EXPECT_EQ(above, 0);
    stbi_image_free(pixels);
}

TEST(ScreenProgram, NoPictureWithoutTheFrameLimit) {
    const std::string shot = GetBasePath("shot.png");
    GameRunOptions options;
    options.signalAfterStart = SIGTERM;
    options.env["TARN_TEST_SCREENSHOT"] = shot;
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}
