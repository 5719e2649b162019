#pragma once
// Counters that scripts can set to any value (frame columns and rows, loop
// counts) step on as 32-bit words do: past the largest value they wrap to
// the smallest instead of overflowing.
#include <cstdint>

namespace tarn {

inline int32_t WrappingAdd(int32_t value, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}

}  // namespace tarn
