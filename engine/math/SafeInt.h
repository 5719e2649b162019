#pragma once
// Integers from values that scripts set to anything: floats become ints
// without ever overflowing, and counters and coordinates step and scale as
// 32-bit words do (past the largest value they wrap instead of
// overflowing).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace tarn {

// A float truncated toward zero, held within ±INT_MAX (NaN gives 0): sizes
// and positions from scripts never overflow an int.
inline int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -static_cast<double>(INT_MAX), static_cast<double>(INT_MAX)));
}

inline int32_t WrappingAdd(int32_t value, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}

inline int32_t WrappingMultiply(int32_t value, int32_t factor) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(factor));
}

}  // namespace tarn
