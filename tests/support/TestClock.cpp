/*
 * Reads the seed from TARN_TEST_SEED, taking 1 when it is unset or empty.
 */
#include "tests/support/TestClock.h"

#include <cstdlib>

namespace tarn::test {

int64_t TestClockSeed() {
    const char* asked = std::getenv("TARN_TEST_SEED");
    return asked && *asked ? std::strtoll(asked, nullptr, 10) : 1;
}

}  // namespace tarn::test
