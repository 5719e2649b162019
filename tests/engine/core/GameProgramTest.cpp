// The whole program, run as a separate process.
#include <gtest/gtest.h>

#include <signal.h>

#include <regex>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/TestFiles.h"

using tarn::test::GameRunOptions;
using tarn::test::RunGame;

TEST(GameProgram, StartsRunsFramesAndClosesInOrderOnTerminate) {
    for (int sig : {SIGTERM, SIGINT}) {
        GameRunOptions options;
        options.signalAfterStart = sig;
        options.signalCount = 2;
        const auto run = RunGame(options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string& log = run.console;
        // The game starts every service but the thread pool.
        for (const char* line : {"Tarn engine V 4.3\r\n", "Start flags: 65023\r\n", "Built at: ",
                                 "Has lua support enabled\r\n", "[Game::init] Tarn started in "})
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find("Starting threads"), std::string::npos) << log;
        EXPECT_EQ(run.output.find("Threads are disabled."), std::string::npos) << run.output;
        const std::vector<std::string> order = {
            "Received signal to close", "[Game::Close] Closing engine assets", "[Game::Close] Closing lua",
            "[Game::Close] Resourcefiles", "[Game::Close] Closing screen", "[Game::Close] Closing audio",
            "[Game::Close] Closing text", "[Game::Close] Closing sdl", "[Game::Close] Quit game"};
        size_t last = 0;
        for (const std::string& line : order) {
            const size_t at = log.find(line, last);
            ASSERT_NE(at, std::string::npos) << line << "\n" << log;
            last = at;
        }
        EXPECT_EQ(log.find("Received signal to close", log.find("Received signal to close") + 1), std::string::npos);
        // Frames ran: the close lines carry a frame number past start-up.
        EXPECT_EQ(log.find("[2][Game::Close] Quit game"), std::string::npos) << log;
    }
}

TEST(GameProgram, MissingEnginePackageEndsWithCodeOne) {
    GameRunOptions options;
    options.omit = {"engine/enginedata.kelp"};
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.console.find("[Game::init] engine/enginedata.kelp missing!!!\r\n"), std::string::npos) << run.console;
    // The log was closed first: the shut-down that follows reaches standard output only.
    EXPECT_EQ(run.console.find("Quit game"), std::string::npos);
    EXPECT_NE(run.output.find("[Game::Close] Quit game"), std::string::npos) << run.output;
    // It runs while the services it closes are still alive: the window is
    // closed once, in its place after "Closing screen".
    const size_t closing = run.output.find("[Game::Close] Closing screen");
    const size_t terminating = run.output.find("[Terminating window]");
    ASSERT_NE(terminating, std::string::npos) << run.output;
    EXPECT_GT(terminating, closing) << run.output;
    EXPECT_EQ(run.output.find("[Terminating window]", terminating + 1), std::string::npos) << run.output;
}

TEST(GameProgram, MissingUiPackageIsOnlyLogged) {
    GameRunOptions options;
    options.omit = {"engine/ui.kelp"};
    options.frames = 3;
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.console.find("[Game::init] engine/ui.kelp missing!!!"), std::string::npos);
}

TEST(GameProgram, CrashReportNamesTheGamesSituation) {
    GameRunOptions options;
    options.signalAfterStart = SIGSEGV;
    options.signalDelay = std::chrono::milliseconds(500);
    const auto run = RunGame(options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, SIGSEGV) << run.output;
    const std::string report = tarn::test::ReadText(run.folder + "/crashreport.log");
    EXPECT_EQ(report.rfind("== application crashed\nbuild date: ", 0), 0u) << report;
    EXPECT_NE(report.find("\npallete: pallet:1.txt\nlevel: none\nPlayerId: 1\n"
                          "exception: Access violation (0xc0000005)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  backtrace:\n    0: "), std::string::npos) << report;
    EXPECT_NE(run.output.find("Crash report saved to file crashreport.log"), std::string::npos) << run.output;
    // The copy in the log comes after the report is on disk. It is made
    // only when the crash left the allocator and standard output free, which
    // a signal sent from outside at a random moment may not: one run in
    // three at least must have it.
    bool copied = false;
    for (int attempt = 0; attempt < 3 && !copied; ++attempt) {
        const auto again = attempt == 0 ? run : RunGame(options);
        const std::string written = tarn::test::ReadText(again.folder + "/crashreport.log");
        copied = !written.empty() &&
                 again.console.find(written.substr(0, written.find("  backtrace:"))) != std::string::npos;
    }
    EXPECT_TRUE(copied) << run.console;
}

namespace {
// The numbers K of the lines "tick K" in a text, in order.
std::vector<int> Ticks(const std::string& text) {
    std::vector<int> ticks;
    const std::regex tick("tick (\\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tick); it != std::sregex_iterator(); ++it)
        ticks.push_back(std::stoi((*it)[1]));
    return ticks;
}
}  // namespace

TEST(GameProgram, AKilledRunKeepsItsLogUpToTheLastFrame) {
    GameRunOptions options;
    // One line per frame, from the first update on.
    options.files["lua/main.lua"] =
        "local n = 0\n"
        "g_schedule.LoopEvent(function() n = n + 1; g_console.print('tick ' .. n) end, 0, -2)\n";
    // Killed as soon as the 30th frame's line shows on standard output.
    options.signalAfterStart = SIGKILL;
    options.signalAfterText = "tick 30\n";
    options.signalDelay = std::chrono::milliseconds(0);
    const auto run = RunGame(options);
    ASSERT_EQ(run.signal, SIGKILL) << run.output;
    // Standard output is line-buffered in these runs: it holds every tick
    // that was written before the kill.
    const std::vector<int> printed = Ticks(run.output);
    ASSERT_GE(printed.size(), 30u) << run.output;
    const std::vector<int> logged = Ticks(run.console);
    // The file holds the start-up and every frame but at most the one the
    // kill interrupted.
    EXPECT_NE(run.console.find("[Game::init] Tarn started in "), std::string::npos) << run.console;
    ASSERT_GE(logged.size() + 1, printed.size()) << run.console;
    for (size_t i = 0; i < logged.size(); ++i)
        ASSERT_EQ(logged[i], static_cast<int>(i) + 1) << run.console;
}

TEST(GameProgram, WithoutASoundDeviceTheDemoPlaysSilentlyWithoutErrors) {
    GameRunOptions options;
    options.env["ALSOFT_DRIVERS"] = "no-such-driver";
    // The real clock opens the real device; a fixed one mixes on a device
    // that needs no driver, so it would always open.
    options.frameMilliseconds = 0;
    // Long enough for the music's fade-in and the hero's first wrap, which
    // plays a sound.
    options.signalAfterStart = SIGTERM;
    options.signalDelay = std::chrono::milliseconds(4600);
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string& log = run.console;
    EXPECT_NE(log.find("Opening audio\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot start audio\r\n"), std::string::npos) << log;
    // From the end of start-up to the audio shut-down nothing about sound.
    const size_t from = log.find("Tarn started in");
    const size_t to = log.find("[Game::Close] Closing audio");
    ASSERT_NE(from, std::string::npos) << log;
    ASSERT_NE(to, std::string::npos) << log;
    const std::string play = log.substr(from, to - from);
    for (const char* line : {"AL ERROR", "No source", "Cannot play", "Cant find any source", "No buffer loaded"})
        EXPECT_EQ(play.find(line), std::string::npos) << line << "\n" << play;
}
