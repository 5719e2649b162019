#pragma once
// What a script may ask a drawing call to make: counts beyond these cannot
// be drawn in any useful time or memory, so they are cut down to them.
#include <cstdint>

namespace tarn::api {

// A circle of this many segments looks round at any size a render target
// can show; more would only cost time (2^31 of them would never end).
inline constexpr int32_t kMostCircleSegments = 4096;
// The pixels render targets may hold together when a script makes one:
// 384 MiB with their depth buffers. A side may be as long as the driver
// takes, and one target of the largest size a driver takes (16384 pixels a
// side) would need 1.5 GiB; a few of them would take all the memory there
// is.
inline constexpr int64_t kMostTargetPixels = int64_t{1} << 26;

// The count, or `most` after one warning line tagged with the function when
// the count is larger.
int32_t BoundedCount(const char* function, const char* what, int32_t count, int32_t most);

}  // namespace tarn::api
