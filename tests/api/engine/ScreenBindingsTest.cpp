// g_screen against the screen manager it reads and sets.
#include <gtest/gtest.h>

#include "engine/render/ScreenManager.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

TEST(ScreenBindings, ScreenShakeStartsAShakeThatEndsOnTime) {
    ScriptHarness lua;
    ScreenManager& screen = ScreenManager::GetInstance();
    lua.Run("g_screen.ScreenShake(2, 3, 0.5, 1)");
    EXPECT_TRUE(screen.IsShaking());
    EXPECT_EQ(screen.GetShakeAmplitude(), (GenericPoint<float>{2, 3}));
    // A shake that runs is replaced at once; a duration of 0 ends with
    // the next update, which leaves no offset.
    lua.Run("g_screen.ScreenShake(4, 5, 0.5, 0)");
    EXPECT_EQ(screen.GetShakeAmplitude(), (GenericPoint<float>{4, 5}));
    screen.UpdateShake(0.1f);
    EXPECT_FALSE(screen.IsShaking());
    EXPECT_EQ(screen.GetShakeOffset(), (GenericPoint<float>{0, 0}));
    EXPECT_EQ(screen.GetShakeAmplitude(), (GenericPoint<float>{0, 0}));
}

TEST(ScreenBindings, FrameRateAndScreenSizeAreTheManagersValues) {
    ScriptHarness lua;
    ScreenManager& screen = ScreenManager::GetInstance();
    screen.Resize(480, 432, false);
    const GenericPoint<int> size = screen.GetScaledSize();
    EXPECT_EQ(lua.Text("string.format('%d,%d', g_screen.GetScreenSize().x, g_screen.GetScreenSize().y)"),
              std::to_string(size.x) + "," + std::to_string(size.y));
    EXPECT_EQ(size, (GenericPoint<int>{480, 432}));
    // The frame rate: the frames of the last finished window of 10 units,
    // 40 frames of a quarter unit each.
    EXPECT_EQ(lua.Number("g_screen.GetFps()"), screen.GetFPS());
    for (int i = 0; i < 200; ++i)
        screen.UpdateShake(0.25f);
    EXPECT_EQ(screen.GetFPS(), 40.0f);
    EXPECT_EQ(lua.Number("g_screen.GetFps()"), 40.0);
}
