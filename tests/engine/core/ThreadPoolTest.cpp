/*
 * Checks how the thread pool is started and stopped through the engine harness. Starting with
 * kStartThreads gives a pool that is started with one worker and logs that threads are disabled; a
 * second start is refused with a log line. Without the flag, no thread line appears in the log.
 * The pool's goodbye runs in the exit-time clean-up, after the log file is closed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/core/ThreadPool.h"
#include "engine/io/BasePath.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

TEST(ThreadPool, StartsDisabledAndRefusesASecondStart) {
    tarn::test::EngineHarness engine(kStartThreads);
    EXPECT_TRUE(ThreadPool::GetInstance().IsStarted());
    // One worker goes with the "Threads are disabled." line that the log is checked for below.
    EXPECT_EQ(ThreadPool::GetInstance().GetWorkerCount(), 1);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    const size_t starting = log.find("Starting threads\r\n");
    const size_t disabled = log.find("Threads are disabled.\r\n");
    const size_t refused = log.find("[ThreadPool] Attempt to create thread when there are already threads!\r\n");
    ASSERT_NE(refused, std::string::npos) << log;
    // Start-up logs its lines in a fixed order: starting, then disabled, then the refused second
    // start.
    EXPECT_LT(starting, disabled);
    EXPECT_LT(disabled, refused);
}

TEST(ThreadPool, NeverMadeWithoutItsFlag) {
    // The mask removes SDL, screen, audio, input, base files and fonts from 0xFDFF. The test
    // expects no line containing "Thread" in the log.
    tarn::test::EngineHarness engine(0xFDFF & ~(kStartSDL | kStartScreen | kStartAudio | kStartInput | kStartBaseFiles | kStartFonts));
    EXPECT_EQ(tarn::test::CloseAndReadConsoleFile().find("Thread"), std::string::npos);
}

// The pool says goodbye from the exit-time clean-up, after the engine closed
// the log file: the lines reach standard output only.
TEST(ThreadPoolDeathTest, SaysGoodbyeAfterTheLogIsClosed) {
    // The child sends standard output to standard error so the death test can match the goodbye
    // lines. The inner block closes the engine before std::exit runs the exit-time clean-up.
    EXPECT_EXIT(
        {
            // The death test reads what the child writes to standard error.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            { tarn::test::EngineHarness engine(kStartThreads); }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[ThreadPool\\] Closing threads!\n.*\\[ThreadPool\\] Bye!");
    // The parent finds the start-up line in console.txt but no "Bye", which only reached standard
    // output.
    const std::string log = tarn::test::ReadText(GetBasePath("console.txt"));
    EXPECT_NE(log.find("Threads are disabled."), std::string::npos) << log;
    EXPECT_EQ(log.find("Bye"), std::string::npos) << log;
}
