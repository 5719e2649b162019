#pragma once
// What the tests fix of the clock, so that a run gives the same result on
// every machine and every day: the seconds read where the engine seeds its
// random numbers from the clock, and the length every frame counts.
#include <cstdint>

namespace tarn::test {

// The seed clock of every test and of every program a test runs: 1, or
// the number in TARN_TEST_SEED (to replay another run, or sweep).
int64_t TestClockSeed();

// 1000 / 200: a frame at the game's frame-rate cap, which a real frame
// never beats.
inline constexpr int32_t kTestFrameMilliseconds = 5;

}  // namespace tarn::test
