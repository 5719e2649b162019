/*
 * Checks the countdown Timer and the tick-based Stopwatch by what they read back. A Timer's
 * duration takes effect only on Restart. Each Update lowers the value while the timer is enabled,
 * and the timer reports finished once the value is at or below zero. Each Restart also lowers a
 * positive repeats count by one. A Stopwatch stores SDL_GetTicks at construction or Reset and
 * returns the unsigned difference from that start, so a start set in the future wraps.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "engine/time/Stopwatch.h"
#include "engine/time/Timer.h"

TEST(Timer, ANewTimerIsIdle) {
    Timer timer;
    EXPECT_FALSE(timer.HasFinished());
    EXPECT_FALSE(timer.IsEnabled());
    EXPECT_EQ(timer.Get(), 0.0f);
    EXPECT_EQ(timer.GetDuration(), 0.0f);
    EXPECT_EQ(timer.repeats, 0);
}

// With a duration of 1.0 and steps of 0.4, the value goes 0.6, 0.2, then -0.2. Only the third
// update crosses zero, and the overshoot is kept rather than clamped.
TEST(Timer, FinishesOnTheUpdateThatReachesZero) {
    Timer timer;
    timer.SetDuration(1.0f);
    timer.Restart();
    EXPECT_TRUE(timer.IsEnabled());
    EXPECT_EQ(timer.Get(), 1.0f);
    timer.Update(0.4f);
    timer.Update(0.4f);
    EXPECT_FALSE(timer.HasFinished());
    timer.Update(0.4f);
    EXPECT_TRUE(timer.HasFinished());
    // EXPECT_NEAR is used because three float subtractions of 0.4 do not land exactly on -0.2.
    EXPECT_NEAR(timer.Get(), -0.2f, 1e-6f);
    // It keeps counting below zero until restarted.
    timer.Update(1.0f);
    EXPECT_NEAR(timer.Get(), -1.2f, 1e-6f);
    timer.Restart();
    EXPECT_FALSE(timer.HasFinished());
    EXPECT_EQ(timer.Get(), 1.0f);
}

// Disable freezes the value: 2.0 minus 0.5 stays at 1.5 through the 5.0 update. After Enable, the
// 1.5 update brings it to exactly zero, which already counts as finished.
TEST(Timer, DisabledTimersStandStill) {
    Timer timer;
    // An update before any Restart leaves the value at zero and does not finish the timer.
    timer.Update(5.0f);  // never started
    EXPECT_EQ(timer.Get(), 0.0f);
    EXPECT_FALSE(timer.HasFinished());
    timer.SetDuration(2.0f);
    timer.Restart();
    timer.Update(0.5f);
    timer.Disable();
    timer.Update(5.0f);
    EXPECT_EQ(timer.Get(), 1.5f);
    EXPECT_FALSE(timer.HasFinished());
    timer.Enable();
    timer.Update(1.5f);
    EXPECT_TRUE(timer.HasFinished());
}

// SetDuration only changes what GetDuration returns; the running value is replaced only when
// Restart copies the duration in.
TEST(Timer, NewDurationWaitsForTheNextRestart) {
    Timer timer;
    timer.SetDuration(3.0f);
    timer.Restart();
    timer.SetDuration(10.0f);
    EXPECT_EQ(timer.Get(), 3.0f);
    EXPECT_EQ(timer.GetDuration(), 10.0f);
    timer.Restart();
    EXPECT_EQ(timer.Get(), 10.0f);
}

// GetDuration reads 0 for -2, but Restart loads the raw -2, which is already below zero, so the
// timer is finished without any update.
TEST(Timer, NegativeDurationReadsZeroButFinishesAtOnce) {
    Timer timer;
    timer.SetDuration(-2.0f);
    EXPECT_EQ(timer.GetDuration(), 0.0f);
    timer.Restart();
    EXPECT_EQ(timer.Get(), -2.0f);
    EXPECT_TRUE(timer.HasFinished());
}

// Counting down from 2, the Restarts give 1, then 0, then 0 again. A negative count is left
// untouched.
TEST(Timer, RestartsCountRepeatsDownToZero) {
    Timer timer;
    timer.repeats = 2;
    timer.Restart();
    EXPECT_EQ(timer.repeats, 1);
    timer.Restart();
    timer.Restart();
    EXPECT_EQ(timer.repeats, 0);
    timer.repeats = -3;
    timer.Restart();
    EXPECT_EQ(timer.repeats, -3);
}

// start must fall between tick readings taken just before and just after construction. After a 2
// ms delay, Get reports at least 1 ms and no more than the ticks since the first reading.
TEST(Stopwatch, MeasuresFromItsStartOnTheTickCounter) {
    const uint32_t before = SDL_GetTicks();
    Stopwatch watch;
    const uint32_t after = SDL_GetTicks();
    EXPECT_GE(watch.start, before);
    EXPECT_LE(watch.start, after);
    SDL_Delay(2);
    const uint32_t elapsed = watch.Get();
    const uint32_t now = SDL_GetTicks();
    EXPECT_GE(elapsed, 1u);
    EXPECT_LE(elapsed, now - before);
    watch.Reset();
    EXPECT_GE(watch.start, now);
    EXPECT_LE(watch.start, SDL_GetTicks());
}

// Set(1000) puts start 1000 ms after the current tick, so Get, which computes now minus start in
// unsigned arithmetic, wraps to a value just under UINT32_MAX.
TEST(Stopwatch, SetPutsTheStartAheadAndGetWrapsBelowZero) {
    Stopwatch watch;
    const uint32_t before = SDL_GetTicks();
    watch.Set(1000);
    const uint32_t read = watch.Get();
    const uint32_t after = SDL_GetTicks();
    EXPECT_GE(watch.start, before + 1000);
    EXPECT_LE(watch.start, after + 1000);
    // The wrap check only holds while less than a second has passed; after that the difference is
    // no longer below zero.
    if (after - before < 1000) {
        // Less than a second has passed: an unsigned difference below zero.
        EXPECT_GT(read, UINT32_MAX - 1000u);
    }
    // With the start moved back, it reads the time since the call again.
    watch.start -= 1000;
    EXPECT_LE(watch.Get(), SDL_GetTicks() - before);
}
