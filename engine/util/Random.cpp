#include "engine/util/Random.h"

#include <ctime>

namespace {
std::optional<int64_t> fixedClockSeed;
}  // namespace

std::mt19937& Random::Generator() {
    // Default construction seeds with 5489, as the standard says.
    static std::mt19937 generator;
    return generator;
}

void Random::Seed(int32_t seed) {
    Generator().seed(static_cast<uint32_t>(seed));
}

uint32_t Random::Draw() {
    return static_cast<uint32_t>(Generator()());
}

int32_t Random::Int(int32_t a, int32_t b) {
    const uint32_t start = static_cast<uint32_t>(a);
    const uint32_t range = static_cast<uint32_t>(b) - start;
    if (range == UINT32_MAX)
        return static_cast<int32_t>(start + Draw());
    if (range == 0)
        return a;
    const uint32_t n = range + 1;
    // Draws from the incomplete last block of n values are thrown away; when
    // n is a power of two there is no such block and every draw is kept.
    const uint32_t blocks = UINT32_MAX / n;
    const bool everyDrawFits = UINT32_MAX % n == n - 1;
    for (;;) {
        const uint32_t r = Draw();
        if (everyDrawFits || r / n < blocks)
            return static_cast<int32_t>(start + r % n);
    }
}

int64_t Random::ClockSeed() {
    return fixedClockSeed ? *fixedClockSeed : static_cast<int64_t>(std::time(nullptr));
}

void Random::FixClockSeed(std::optional<int64_t> seconds) {
    fixedClockSeed = seconds;
}
