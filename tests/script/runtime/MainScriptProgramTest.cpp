// The real program running the demo's entry script.
#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"
#include "tests/support/LogNoise.h"

using tarn::test::GameRunOptions;
using tarn::test::RunGame;

// A first start, as a newcomer's "make run" makes it: no settings yet, the
// logo, the title. The log says what started and nothing more.
TEST(MainScriptProgram, AFirstStartLogsNoWarningErrorOrDebugLine) {
    GameRunOptions options;
    options.frames = 450;  // past the logo, at the frame cap
    const auto run = RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& log = run.console;
    const std::vector<std::string> order = {"[LuaInterface::Startup] Lua started.", "a[lua] Lua started!",
                                            "[Game::init] Tarn started in ", "Cannot find settings.",
                                            "[Game::Close] Closing lua", "[Close] Lua is closed."};
    size_t last = 0;
    for (const std::string& line : order) {
        last = log.find(line, last);
        ASSERT_NE(last, std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(tarn::test::NoisyText(log), "") << log;
    // Standard output carries the same lines and nothing of its own.
    EXPECT_EQ(tarn::test::NoisyText(run.output), "") << run.output;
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
