/*
 * Drives the ScreenManager instance from GetInstance through StartShake, a run of UpdateShake
 * calls and the getters. It checks three things: the offset range set by the amplitude and the
 * window scale, when the offset is renewed and cleared, and the frame count that UpdateShake also
 * keeps. Every test takes the same instance, so a Resize or shake left by one test is still there
 * for the next one run in the same process. That is why the last test ends its shake with a
 * zero-duration one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/render/ScreenManager.h"

namespace {
// Every offset seen while a shake renews its offset on each update.
std::set<std::pair<int, int>> Offsets(ScreenManager& screen, GenericPoint<float> amplitude, int updates) {
    // The 0.1 interval equals the 0.1 step, so each update renews the offset. The 1000 duration
    // outlasts 2000 updates (200 units), so the shake never ends inside the loop.
    std::set<std::pair<int, int>> seen;
    screen.StartShake(amplitude, 0.1f, 1000.0f);
    for (int i = 0; i < updates; ++i) {
        screen.UpdateShake(0.1f);
        const GenericPoint<float> offset = screen.GetShakeOffset();
        // Offsets are truncated to whole pixels, so the set keeps one entry per distinct pixel
        // pair.
        seen.insert({static_cast<int>(offset.x), static_cast<int>(offset.y)});
    }
    return seen;
}
}  // namespace

TEST(ScreenShake, OffsetsStayWithinTheAmplitudeTimesTheScale) {
    struct Case {
        GenericPoint<float> amplitude;
        int windowWidth;  // sets the scale through the letterbox fit
        int low;
        int high;
    };
    // For amplitude 3 at scale 1 the same rule gives 3 minus a remainder of 0 to 5, so -2 up to 3.
    const Case cases[] = {
        // At scale 3: (6 - 11) ... 6 on each axis.
        {{2, 2}, 480, -5, 6},
        // The modulus never falls below 2: 0 or -1.
        {{0, 0}, 480, -1, 0},
        {{3, 3}, 160, -2, 3},
    };
    ScreenManager& screen = ScreenManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude.x);
        // The height keeps the 160 × 144 ratio: 480 gives 432 and scale 3, 160 gives 144 and scale
        // 1.
        screen.Resize(c.windowWidth, c.windowWidth * 144 / 160, false);
        std::set<int> xs;
        std::set<int> ys;
        for (auto [x, y] : Offsets(screen, c.amplitude, 2000)) {
            xs.insert(x);
            ys.insert(y);
        }
        EXPECT_EQ(*xs.begin(), c.low);
        EXPECT_EQ(*xs.rbegin(), c.high);
        EXPECT_EQ(*ys.begin(), c.low);
        EXPECT_EQ(*ys.rbegin(), c.high);
        // A count of high - low + 1 shows that 2000 draws reached every value between the ends,
        // for example 12 values for -5 to 6.
        EXPECT_EQ(static_cast<int>(xs.size()), c.high - c.low + 1);
    }
}

TEST(ScreenShake, OffsetIsRenewedEveryIntervalAndClearedWhenTheTimeIsUp) {
    ScreenManager& screen = ScreenManager::GetInstance();
    // Interval 1.0 and duration 2.0 with 100 on each axis; IsShaking is already true straight
    // after StartShake, before any update.
    screen.StartShake({100, 100}, 1.0f, 2.0f);
    EXPECT_TRUE(screen.IsShaking());
    // Quarter steps add up exactly: the first offset comes at the 4th update.
    for (int i = 0; i < 3; ++i) {
        screen.UpdateShake(0.25f);
        EXPECT_EQ(screen.GetShakeOffset(), (GenericPoint<float>{0, 0}));
    }
    screen.UpdateShake(0.25f);
    const GenericPoint<float> first = screen.GetShakeOffset();
    EXPECT_FALSE(first == (GenericPoint<float>{0, 0}));
    for (int i = 0; i < 3; ++i) {
        screen.UpdateShake(0.25f);
        EXPECT_EQ(screen.GetShakeOffset(), first);
    }
    // The 8th update ends the shake (2.0 units).
    screen.UpdateShake(0.25f);
    EXPECT_FALSE(screen.IsShaking());
    EXPECT_EQ(screen.GetShakeOffset(), (GenericPoint<float>{0, 0}));
    EXPECT_EQ(screen.GetShakeAmplitude(), (GenericPoint<float>{0, 0}));
}

TEST(ScreenShake, ZeroDurationEndsAtTheNextUpdateAndANewShakeReplacesTheOld) {
    ScreenManager& screen = ScreenManager::GetInstance();
    screen.StartShake({5, 5}, 0.0f, 0.0f);
    screen.UpdateShake(0.1f);
    EXPECT_FALSE(screen.IsShaking());
    EXPECT_EQ(screen.GetShakeOffset(), (GenericPoint<float>{0, 0}));

    screen.StartShake({5, 5}, 1.0f, 100.0f);
    // The second StartShake replaces the first at once: the amplitude reads {0, 3} with no update
    // in between.
    screen.StartShake({0, 3}, 1.0f, 100.0f);
    EXPECT_EQ(screen.GetShakeAmplitude(), (GenericPoint<float>{0, 3}));
    for (int i = 0; i < 40; ++i) {
        screen.UpdateShake(0.5f);
        // The x amplitude is 0, so by the modulus floor of 2 each x offset is 0 or -1 for all 40
        // renewals.
        EXPECT_GE(screen.GetShakeOffset().x, -1.0f);
        EXPECT_LE(screen.GetShakeOffset().x, 0.0f);
    }
}

TEST(ScreenShake, FrameRateCountsTheFramesOfTheLastSecond) {
    ScreenManager& screen = ScreenManager::GetInstance();
    EXPECT_EQ(screen.GetFPS(), 0.0f);
    // The first value comes after 1.1 seconds (44 quarter steps).
    for (int i = 0; i < 43; ++i)
        screen.UpdateShake(0.25f);
    EXPECT_EQ(screen.GetFPS(), 0.0f);
    screen.UpdateShake(0.25f);
    // The value counts UpdateShake calls, not time units: 44 quarter steps give 44, and the next
    // 20 half steps give 20.
    EXPECT_EQ(screen.GetFPS(), 44.0f);
    // Then once a second: 20 half steps.
    for (int i = 0; i < 19; ++i)
        screen.UpdateShake(0.5f);
    EXPECT_EQ(screen.GetFPS(), 44.0f);
    screen.UpdateShake(0.5f);
    EXPECT_EQ(screen.GetFPS(), 20.0f);
    // Not shaking: the offset stays at rest.
    EXPECT_EQ(screen.GetShakeOffset(), (GenericPoint<float>{0, 0}));
}

TEST(ScreenShake, AmplitudesBeyondAnIntGiveBoundedOffsets) {
    ScreenManager& screen = ScreenManager::GetInstance();
    // Scale 3 multiplies these amplitudes too; the checks only demand a finite offset no larger
    // than 2.0e8 on each axis, with NaN included.
    screen.Resize(480, 432, false);
    const float cases[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float amplitude : cases) {
        SCOPED_TRACE(amplitude);
        screen.StartShake({amplitude, amplitude}, 0.1f, 1000.0f);
        for (int i = 0; i < 50; ++i) {
            screen.UpdateShake(0.1f);
            const GenericPoint<float> offset = screen.GetShakeOffset();
            EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y));
            EXPECT_LE(std::fabs(offset.x), 2.0e8f);
            EXPECT_LE(std::fabs(offset.y), 2.0e8f);
        }
    }
    // A zero-duration shake ended by one update leaves the shared instance at rest, as the
    // zero-duration test shows.
    screen.StartShake({0, 0}, 0.1f, 0.0f);
    screen.UpdateShake(0.1f);
}
