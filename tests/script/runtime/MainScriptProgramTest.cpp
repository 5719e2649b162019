// The real program running the demo's entry script.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

using tarn::test::GameRunOptions;
using tarn::test::RunGame;

TEST(MainScriptProgram, DemoScriptWritesItsLinesAndTimedEventsRun) {
    GameRunOptions options;
    options.frames = 450;  // at least 1.5 s at the frame cap
    const auto run = RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& log = run.console;
    const std::vector<std::string> order = {"[LuaInterface::Startup] Lua started.", "Kestrun demo: main.lua loaded",
                                            "a[lua] Lua started!", "[Game::init] Tarn started in "};
    size_t last = 0;
    for (const std::string& line : order) {
        last = log.find(line, last);
        ASSERT_NE(last, std::string::npos) << line << "\n" << log;
    }
    for (const char* line : {"Timed event: hello after 5 units", "Loop event tick 1", "Render event call 1",
                             "Render event call 2", "Called lua close.", "[Close] Lua is closed."})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The demo script itself runs clean.
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    // The render event stopped itself after its second call.
    EXPECT_EQ(log.find("Render event call 3"), std::string::npos) << log;
    EXPECT_NE(run.output.find(" bytes where released."), std::string::npos) << run.output;
}

TEST(MainScriptProgram, MissingEntryScriptIsLoggedAndTheGameGoesOn) {
    GameRunOptions options;
    options.frames = 20;
    options.omit = {"lua/main.lua"};
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t error = run.console.find("Lua error: cannot open ");
    ASSERT_NE(error, std::string::npos) << run.console;
    EXPECT_LT(error, run.console.find("a[lua] Lua started!"));
    EXPECT_NE(run.console.find("[Game::Close] Quit game"), std::string::npos);
}

TEST(MainScriptProgram, SyntaxErrorInTheEntryScriptIsLoggedAndTheGameGoesOn) {
    GameRunOptions options;
    options.frames = 20;
    options.files = {{"lua/main.lua", "g_console.print('before')\nlocal = = broken\n"}};
    const auto run = RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t error = run.console.find("Lua error: ");
    ASSERT_NE(error, std::string::npos) << run.console;
    EXPECT_NE(run.console.find("main.lua:2:", error), std::string::npos) << run.console;
    // Nothing of a script that does not compile runs.
    EXPECT_EQ(run.console.find("before"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("[Game::Close] Quit game"), std::string::npos);
}
