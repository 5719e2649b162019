// The whole program, run as a separate process.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/support/GameProcess.h"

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
}

TEST(GameProgram, MissingUiPackageIsOnlyLogged) {
    GameRunOptions options;
    options.omit = {"engine/ui.kelp"};
    options.frames = 3;
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.console.find("[Game::init] engine/ui.kelp missing!!!"), std::string::npos);
}
