// Runs the tests of one process in a private base folder, removed
// afterwards, with the seed clock fixed and said in the output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/BasePath.h"
#include "engine/util/Random.h"
#include "tests/support/TestArguments.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestFiles.h"

int main(int argc, char** argv) {
    tarn::test::KeepTestArguments(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int64_t seed = tarn::test::TestClockSeed();
    Random::FixClockSeed(seed);
    std::printf("Random numbers seeded from the clock read %lld (TARN_TEST_SEED)\n", static_cast<long long>(seed));
    char pattern[] = "/tmp/tarn-test-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        return 2;
    tarn::test::SetExecutableFolder(GetBasePath());
    SetBasePath(folder);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (result == 0 && !std::getenv("TARN_KEEP_TEST_FOLDER"))
        std::filesystem::remove_all(folder, ec);
    return result;
}
