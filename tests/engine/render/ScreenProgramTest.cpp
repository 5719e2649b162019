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

TEST(ScreenProgram, DemoScreenTargetIsWrittenAtTheFrameLimit) {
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
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 144);
    const auto at = [&](int x, int y) { return pixels + (y * width + x) * 4; };
    // The demo's test card, lightest band on the left, in the grey levels
    // the palette program later recolours.
    const std::pair<int, int> bands[] = {{20, 255}, {60, 170}, {100, 85}, {140, 0}};
    for (auto [x, grey] : bands) {
        EXPECT_EQ(at(x, 110)[0], grey) << x;
        EXPECT_EQ(at(x, 110)[1], grey) << x;
        EXPECT_EQ(at(x, 110)[3], 255) << x;
    }
    // The dark disc in the middle at the top, upright: its centre is on a
    // band's edge and its top reaches row 12.
    EXPECT_EQ(at(75, 24)[0], 0);
    EXPECT_EQ(at(85, 14)[0], 0);
    EXPECT_EQ(at(75, 5)[0], 170);
    EXPECT_EQ(at(85, 40)[0], 85);
    // The dark line near the bottom.
    EXPECT_EQ(at(20, 132)[0], 0);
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
