#pragma once
// The one random generator of the process: MT19937 as published, so that a
// run repeats from its seed. Ranged integers use one fixed rejection method
// (not a standard distribution), because every caller shares the generator
// and the number of draws a call consumes is part of the sequence.
#include <cstdint>
#include <optional>
#include <random>

class Random {
public:
    // Replaces the generator by one freshly seeded with the value's bits.
    static void Seed(int32_t seed);
    // A uniform integer in [a, b], both ends included. a == b draws nothing;
    // the full 32-bit range draws exactly once.
    static int32_t Int(int32_t a, int32_t b);
    // The next raw 32-bit output.
    static uint32_t Draw();
    // A uniform integer in [0, n) by the same method as Int(0, n - 1).
    static int32_t Below(int32_t n) { return Int(0, n - 1); }

    static std::mt19937& Generator();

    // The wall clock's seconds, where the generator is seeded from the clock
    // (start-up without "-s", each level's first frame). A test run fixes
    // them, so that its draws repeat on every machine and every day.
    static int64_t ClockSeed();
    static void FixClockSeed(std::optional<int64_t> seconds);
};
