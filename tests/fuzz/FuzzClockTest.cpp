// The clock the harnesses time slow calls by: a thread that waits (as on a
// machine busy with other work) adds nothing to it, one that works does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fuzz/FuzzHarness.h"

TEST(FuzzClock, CountsWorkNotWaiting) {
    const double before = tarn::fuzz::ThreadCpuMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(tarn::fuzz::ThreadCpuMilliseconds() - before, 100.0);

    const double start = tarn::fuzz::ThreadCpuMilliseconds();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    volatile unsigned spin = 0;
    while (tarn::fuzz::ThreadCpuMilliseconds() - start < 20.0 && std::chrono::steady_clock::now() < giveUp)
        spin = spin + 1;  // the volatile keeps the loop working
    EXPECT_GE(tarn::fuzz::ThreadCpuMilliseconds() - start, 20.0);
}
