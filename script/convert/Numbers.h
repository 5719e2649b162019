#pragma once
// Lua numbers are doubles; these turn them into integers with a defined
// result for every input, NaN and out-of-range values included.
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarn::script {

// Truncated toward zero; NaN gives 0, values beyond the range saturate.
inline int32_t NumberToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Truncated toward zero; NaN gives 0, values beyond the range saturate.
inline int64_t NumberToInt64(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Truncated toward zero; NaN and negative values give 0, values beyond the
// range saturate. Object addresses read back from Lua come through here.
inline uint64_t NumberToUInt64(double value) {
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 18446744073709551615.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

// Through a 64-bit integer, keeping its low 32 bits: -1 gives 4294967295.
inline uint32_t NumberToUInt32(double value) {
    return static_cast<uint32_t>(static_cast<uint64_t>(NumberToInt64(value)));
}

}  // namespace tarn::script
