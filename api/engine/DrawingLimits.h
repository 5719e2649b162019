#pragma once
// What a script may ask a drawing call to make: counts beyond these cannot
// be drawn in any useful time or memory, so they are cut down to them.
#include <cstdint>

namespace tarn::api {

// A circle of this many segments looks round at any size a render target
// can show; more would only cost time (2^31 of them would never end).
inline constexpr int32_t kMostCircleSegments = 4096;
// The widest and tallest render target a script can make: wider than any
// window the game's 160 x 144 screen is scaled to, and already 24 MiB with
// its depth buffer.
inline constexpr int32_t kLargestTargetSide = 2048;

// The count, or `most` after one warning line tagged with the function when
// the count is larger.
int32_t BoundedCount(const char* function, const char* what, int32_t count, int32_t most);

}  // namespace tarn::api
