// The display settings: vsync with its fallbacks (through a stand-in for the
// driver's answer), the window scale and full screen, the palette mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/DisplaySettings.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/world/Palette.h"
#include "tests/support/DisplayScreen.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;

// The driver's stand-in: records each request, answers from a set of
// refused intervals and keeps the interval in use.
std::vector<int> requests;
std::vector<int> refused;
int inUse = 0;
int FakeSwapInterval(int interval) {
    requests.push_back(interval);
    if (std::find(refused.begin(), refused.end(), interval) != refused.end())
        return -1;
    inUse = interval;
    return 0;
}
int FakeCurrentSwapInterval() {
    return inUse;
}

}  // namespace

TEST(DisplaySettings, VsyncAndItsFallbacks) {
    SetSwapIntervalFunction(FakeSwapInterval, FakeCurrentSwapInterval);
    struct Case {
        int32_t stored;
        std::vector<int> refused;
        int inUse;  // the driver's interval before the request
        std::vector<int> requests;
        int32_t storedAfter;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {0, {}, 1, {0}, 0, {}},
        {2, {}, 1, {0}, 2, {}},  // anything but 1 is off
        {1, {}, 0, {-1}, 1, {}},
        {1, {-1}, 0, {-1, 1}, 1, {"Failed adaptative vsync"}},
        {1, {-1, 1}, 0, {-1, 1}, 0, {"Failed adaptative vsync", "Failed to update vsync mode."}},
        {0, {0}, 1, {0}, 1, {"Failed to update vsync mode."}},
        // No swap control at all: a refused request for the interval already
        // in use is no failure, so the stored choice stays and nothing is logged.
        {0, {-1, 0, 1}, 0, {0}, 0, {}},
        {1, {-1, 0, 1}, 1, {-1, 1}, 1, {"Failed adaptative vsync"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " refusing " << c.refused.size());
        fs::remove(GetBasePath("conf.dat"));
        SetVsync(c.stored);
        EXPECT_EQ(GetVsyncRequest(), -1);
        requests.clear();
        refused = c.refused;
        inUse = c.inUse;
        const std::string log = tarn::test::CapturedStdout(ApplyVsyncSetting);
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(GetVsyncRequest(), c.stored);
        EXPECT_EQ(GameSettings::GetInt("vsync", -9), c.storedAfter);
        EXPECT_NE(log.find("V-sync is set to " + std::to_string(c.stored)), std::string::npos) << log;
        for (const char* line : c.lines)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        if (c.lines.empty()) {
            EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
        }
        // What was stored reached the file.
        GameSettings::Clear();
        ASSERT_TRUE(GameSettings::Load());
        EXPECT_EQ(GameSettings::GetInt("vsync", -9), c.storedAfter);
        // Nothing is tried again until the next change.
        requests.clear();
        EXPECT_EQ(tarn::test::CapturedStdout(ApplyVsyncSetting), "");
        EXPECT_TRUE(requests.empty());
    }
    // A change without a value takes the stored one.
    GameSettings::SetInt("vsync", 1);
    refused.clear();
    SetVsync(-1);
    requests.clear();
    ApplyVsyncSetting();
    EXPECT_EQ(requests, std::vector<int>{-1});
    SetSwapIntervalFunction(nullptr);
}

TEST(DisplaySettings, WindowScaleAndFullScreen) {
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen);
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_Window* window = screen.GetWindow();
    ASSERT_NE(window, nullptr);
    const auto size = [&] {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return std::pair{w, h};
    };
    // Every windowed scale leaves the window in the middle of its display.
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display), 0) << SDL_GetError();
    const auto centred = [&](int w, int h) {
        int x = -1;
        int y = -1;
        SDL_GetWindowPosition(window, &x, &y);
        EXPECT_EQ(x, display.x + (display.w - w) / 2) << w << " x " << h;
        EXPECT_EQ(y, display.y + (display.h - h) / 2) << w << " x " << h;
    };

    ApplyResolution(3);
    EXPECT_EQ(size(), std::pair(480, 432));
    centred(480, 432);
    ApplyResolution(1);
    centred(160, 144);
    EXPECT_FALSE(screen.IsFullscreen());
    // A scale the caller gives is not stored.
    EXPECT_FALSE(GameSettings::Exists("resolution"));

    for (int32_t stored : {0, 6}) {
        SCOPED_TRACE(stored);
        GameSettings::SetInt("resolution", stored);
        ApplyResolution(2);
        const std::string log = tarn::test::CapturedStdout([] { ApplyResolution(-1); });
        EXPECT_NE(log.find("The game scaling is " + std::to_string(stored) + "x"), std::string::npos) << log;
        EXPECT_NE(log.find("Wrong scaler set? 4x"), std::string::npos) << log;
        EXPECT_EQ(GameSettings::GetInt("resolution", -1), 4);
        EXPECT_EQ(size(), std::pair(640, 576));
        centred(640, 576);
        GameSettings::Clear();
        ASSERT_TRUE(GameSettings::Load());
        EXPECT_EQ(GameSettings::GetInt("resolution", -1), 4);
    }

    ApplyResolution(5);
    EXPECT_TRUE(screen.IsFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    ApplyResolution(2);
    EXPECT_FALSE(screen.IsFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(size(), std::pair(320, 288));
    centred(320, 288);
}

namespace {

// Where the screen shows white: x, y, width and height of the smallest
// rectangle holding every white pixel (all 0 when there is none).
std::array<int, 4> WhiteBounds(const tarn::Picture& screen) {
    int left = screen.width;
    int top = screen.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const uint8_t* pixel = screen.At(x, y);
            if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// What the display itself shows, whatever SDL says of the window: at every
// scale the whole picture, enlarged by the scale (in full screen by the
// largest whole factor the screen takes), in the middle of the screen. A
// display without a window manager never answers a full-screen request.
TEST(DisplaySettings, ThePictureFitsInTheMiddleOfTheScreenAtEveryScale) {
    // A screen of its own: the other tests' windows share the usual one.
    const tarn::test::PrivateDisplay display(1024, 768);
    ASSERT_TRUE(display.Started()) << "no private X server (Xvfb)";
    // Input reads the window system's events, the window's new sizes among them.
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen | kStartInput);
    const tarn::Picture first = tarn::test::ReadDisplayScreen();
    ASSERT_EQ(first.width, 1024);
    // The logical screen all white, on the black the window is cleared to.
    tarn::test::RunFrames(new tarn::test::DrawingState([] {
                              DrawSquareColor({0.0f, 0.0f, 160.0f, 144.0f}, 255, 255, 255, 255, false, 0.0f);
                          }),
                          1);
    for (const int32_t scale : {4, 5, 2, 5, 1, 4}) {
        SCOPED_TRACE(scale);
        ApplyResolution(scale);
        const int factor = scale == 5 ? std::min(first.width / 160, first.height / 144) : scale;
        const std::array<int, 4> expected{(first.width - 160 * factor) / 2, (first.height - 144 * factor) / 2,
                                          160 * factor, 144 * factor};
        // The window system takes a few frames to answer, more on a busy
        // machine: the wait ends as soon as it has (ten seconds at most).
        std::array<int, 4> shown{};
        for (int frame = 0; frame < 2000 && shown != expected; ++frame) {
            Game::Engine().Step();
            SDL_Delay(5);
            if (frame % 10 == 9)
                shown = WhiteBounds(tarn::test::ReadDisplayScreen());
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(DisplaySettings, PaletteMode) {
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "pallet.kelp", GetBasePath("pallet.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("pallet.kelp", "pallet"));
    tarn::test::WriteText("mine.txt", "1 2 3\n4 5 6\n7 8 9\n10 11 12\n");
    const GamePalette& palette = CurrentPalette();

    // Mode 3 with reload: the colours of palette 3 at once.
    ColorReplacer third;
    LoadPalette(third, "pallet:3.txt");
    const uint8_t thirdLight[3] = {palette.lightColor[0], palette.lightColor[1], palette.lightColor[2]};
    GameWide().palletName = "mine.txt";
    ApplyPaletteMode(0, true);
    EXPECT_EQ(palette.lightColor[0], 10);
    const std::string log = tarn::test::CapturedStdout([] { ApplyPaletteMode(3, true); });
    EXPECT_NE(log.find("The game mode pallet is 3"), std::string::npos) << log;
    EXPECT_EQ(palette.mode, 3);
    EXPECT_EQ(std::vector<uint8_t>(palette.lightColor, palette.lightColor + 3),
              std::vector<uint8_t>(thirdLight, thirdLight + 3));
    // Mode 0: the palette in use.
    ApplyPaletteMode(0, true);
    EXPECT_EQ(palette.mode, 0);
    EXPECT_EQ(palette.lightColor[0], 10);
    EXPECT_EQ(palette.colors[1][2], 6.0f);
    // Without reload only the mode changes; below 0 the setting is read, and
    // the mode is never stored.
    GameSettings::SetInt("palletmode", 7);
    ApplyPaletteMode(-1, false);
    EXPECT_EQ(palette.mode, 7);
    EXPECT_EQ(palette.lightColor[0], 10);
    ApplyPaletteMode(2, false);
    EXPECT_EQ(GameSettings::GetInt("palletmode", -1), 7);
}
