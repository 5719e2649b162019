/*
 * Checks how the engine handles signals and crashes. SIGINT asks the loop to close and logs one
 * line however often it arrives. SIGQUIT also sets the abnormal-end flag. A real fault or an
 * abort, once InstallCrashHandler has run, leaves crashreport.log in the working directory and a
 * copy of the report in console.txt. The child is still ended by its signal. Each crash runs in a
 * death-test child or a separate program, and the parent then reads the files that child left
 * behind.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/CrashHandler.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/log/Console.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestFiles.h"


namespace {
// A real fault, not one the sanitizers catch first.
[[gnu::no_sanitize("undefined", "address")]] void WriteThroughNull() {
    // The volatile pointer keeps the store from being optimized away. The attribute lets the fault
    // reach the installed handler instead of a sanitizer's report.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

// The search resumes one character after each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
}  // namespace

TEST(Signals, TwoInterruptsLogOneLineAndEndTheLoop) {
    tarn::test::EngineHarness engine(0);
    Game& game = Game::Engine();
    raise(SIGINT);
    // Two interrupts in a row must still log only one line.
    raise(SIGINT);
    EXPECT_TRUE(game.ShouldQuit());
    EXPECT_FALSE(IsAbnormalEnd());
    // Close writes "Quit game", which lets the test check that the signal line comes before it.
    game.Close();
    const std::string log = tarn::test::ReadText(GetBasePath("console.txt"));
    EXPECT_EQ(Count(log, "Received signal to close"), 1u) << log;
    EXPECT_LT(log.find("Received signal to close"), log.find("Quit game"));
}

TEST(Signals, BreakSetsTheAbnormalEndFlag) {
    tarn::test::EngineHarness engine(0);
    Game& game = Game::Engine();
    raise(SIGQUIT);
    EXPECT_TRUE(game.ShouldQuit());
    EXPECT_TRUE(IsAbnormalEnd());
    EXPECT_NE(tarn::test::CloseAndReadConsoleFile().find("Received signal to break"), std::string::npos);
}

TEST(CrashReportDeathTest, CrashingChildWritesAndAppendsItsReport) {
    // The working directory is set to the base path, so the report the child writes is found there
    // by the parent.
    ASSERT_EQ(chdir(GetBasePath().c_str()), 0);
    auto crash = [] {
        // Opening the log file first gives the handler a log to copy the report into.
        Console::GetInstance(true);
        InstallCrashHandler();
        WriteThroughNull();
    };
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGSEGV), "");
    // Two separate crashes leave two headers in one file, so each report is added to the end of
    // the file.
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGSEGV), "");
    const std::string report = tarn::test::ReadText(GetBasePath("crashreport.log"));
    EXPECT_EQ(Count(report, "== application crashed\n"), 2u) << report;
    EXPECT_NE(report.find("exception: Access violation (0xc0000005)"), std::string::npos);
    EXPECT_NE(report.find("  backtrace:\n    0: "), std::string::npos) << report;
    // The report is copied into the log as well.
    EXPECT_NE(tarn::test::ReadText(GetBasePath("console.txt")).find("== application crashed"), std::string::npos);
}

TEST(CrashReportDeathTest, AbortIsReportedAsUnknownException) {
    ASSERT_EQ(chdir(GetBasePath().c_str()), 0);
    // abort is reported with a code that has no name, and the child still ends by SIGABRT.
    EXPECT_EXIT(
        {
            InstallCrashHandler();
            abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_NE(tarn::test::ReadText(GetBasePath("crashreport.log")).find("exception: Unknown exception (0x40000015)"),
              std::string::npos);
}

// A crash while the allocator's lock is taken (inside an allocation, or by
// another thread) still leaves its report and ends by the signal; a handler
// that allocated would hang until the timeout.
TEST(CrashReport, CrashWhileTheAllocatorIsLockedStillWritesTheReport) {
    // Each mode runs the crash_in_allocator program in its own folder. The 20-second limit tells a
    // handler that hangs apart from one that finishes.
    for (const char* mode : {"inside", "other"}) {
        const std::filesystem::path folder = GetBasePath(std::string("allocator-") + mode);
        std::filesystem::create_directories(folder);
        const auto program = std::filesystem::path(tarn::test::ExecutableFolder()) / "crash_in_allocator";
        const auto run = tarn::test::RunProgram({program.string(), mode}, folder.string(), std::chrono::seconds(20));
        EXPECT_FALSE(run.timedOut) << mode;
        EXPECT_EQ(run.signal, SIGSEGV) << mode << "\n" << run.output;
        const std::string report = tarn::test::ReadText((folder / "crashreport.log").string());
        EXPECT_EQ(report.rfind("== application crashed\nbuild date: ", 0), 0u) << mode << "\n" << report;
        EXPECT_NE(report.find("exception: Access violation (0xc0000005)\n"), std::string::npos) << report;
        EXPECT_NE(report.find("  backtrace:\n    0: "), std::string::npos) << report;
        // The report ends with a complete frame line followed by an empty line.
        EXPECT_TRUE(report.ends_with("]\n\n")) << report;
        EXPECT_NE(run.output.find("Crash report saved to file crashreport.log\n"), std::string::npos) << run.output;
    }
}
