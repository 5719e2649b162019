// Runs one group of Lua tests (TARN_LUA_GROUP, a tests/lua/<group>.lua
// file) inside the real program and reads its report: every case passed,
// at least one ran, and the group reached its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

// 1000 / 200: a frame at the game's frame-rate cap.
constexpr const char* kLuaGroupFrameMs = "5";
// The slowest group (the mole den's, three seeds of the way and the
// fight) takes under fifty seconds in the sanitizer build on two cores, and
// about a hundred when eight sanitized groups share eight cores: room for
// a slower machine, while a group that hangs still ends.
constexpr std::chrono::seconds kLuaGroupTimeout{240};

// The settings file ("conf.dat") with one integer record: the window scale
// 1 ("resolution"). The groups check the picture at any scale; at 1 the
// software renderer of the test machines draws a sixteenth of the pixels
// of the default scale, where it spent most of a frame.
std::string SettingsAtScaleOne() {
    const std::string name = "resolution";
    std::string bytes = {'\x01', static_cast<char>(name.size())};
    bytes += name;
    bytes += std::string("\x01\x00\x00\x00", 4);
    return bytes;
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

TEST(LuaGroup, EveryCasePasses) {
    const char* group = std::getenv("TARN_LUA_GROUP");
    ASSERT_NE(group, nullptr) << "TARN_LUA_GROUP names no test group";
    tarn::test::GameRunOptions options;
    options.env["TARN_LUA_TEST"] = group;
    // Every frame counts as one at the game's frame-rate cap and none
    // sleeps, and the random numbers start from one seed: a group plays
    // the same on an idle or a loaded machine, and as fast as it can.
    options.env["TARN_TEST_FRAME_MS"] = kLuaGroupFrameMs;
    options.args = {"-s", "1"};
    options.files["conf.dat"] = SettingsAtScaleOne();
    options.timeout = kLuaGroupTimeout;
    const tarn::test::GameRun run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CountOf(run.output, "[LuaTest] FAIL"), 0u) << run.output;
    EXPECT_GT(CountOf(run.output, "[LuaTest] ok "), 0u) << run.output;
    EXPECT_EQ(CountOf(run.output, "[LuaTest] done "), 1u) << run.output;
}

// The test mode itself, on small scripts written here.
namespace {

tarn::test::GameRun RunTestScript(const std::string& script) {
    tarn::test::GameRunOptions options;
    options.files["checks/script.lua"] = script;
    options.env["TARN_LUA_TEST"] = "checks/script.lua";
    return tarn::test::RunGame(options);
}

}  // namespace

TEST(LuaTestMode, ScriptErrorsEndTheRunWithAFailure) {
    const tarn::test::GameRun raised = RunTestScript("g_test.Step(1)\nerror('broken on purpose')\n");
    EXPECT_EQ(raised.exitCode, 1) << raised.output;
    EXPECT_NE(raised.output.find("broken on purpose"), std::string::npos) << raised.output;
    EXPECT_NE(raised.output.find("[LuaTest] FAIL checks/script.lua: raised an error"), std::string::npos) << raised.output;
    EXPECT_NE(raised.output.find("[Close] Lua is closed."), std::string::npos) << raised.output;

    const tarn::test::GameRun unloadable = RunTestScript("this is not lua");
    EXPECT_EQ(unloadable.exitCode, 1) << unloadable.output;
    EXPECT_NE(unloadable.output.find("[LuaTest] FAIL checks/script.lua: cannot be loaded"), std::string::npos)
        << unloadable.output;
}

TEST(LuaTestMode, RequireFindsModulesBesideTheScript) {
    tarn::test::GameRunOptions options;
    options.files["checks/helper.lua"] = "return {answer = 42}\n";
    options.files["checks/script.lua"] = "assert(require('helper').answer == 42)\nprint('helper found')\n";
    options.env["TARN_LUA_TEST"] = "checks/script.lua";
    const tarn::test::GameRun run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("helper found"), std::string::npos) << run.output;
}

TEST(LuaTestMode, ANormalRunHasNoHelperTable) {
    tarn::test::GameRunOptions options;
    options.files["lua/main.lua"] = "g_console.print('helper table: ' .. type(g_test))\n";
    options.frames = 3;
    const tarn::test::GameRun run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("helper table: nil"), std::string::npos) << run.output;
}

// The fixed clock of test runs: every frame's time step is the given
// milliseconds / 100, at most 0.2 as on the real clock.
TEST(LuaTestMode, AFixedFrameTimeGivesEveryFrameTheSameStep) {
    struct Case {
        const char* milliseconds;
        const char* steps;
    };
    const Case cases[] = {{"5", "0.05"}, {"16", "0.16"}, {"40", "0.20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        tarn::test::GameRunOptions options;
        options.files["checks/script.lua"] =
            "local seen = {}\n"
            "local state = LuaGameState()\n"
            "function state:OnUpdate(dt) seen[string.format('%.2f', dt)] = true end\n"
            "state:Setup()\n"
            "g_test.Step(3)\n"
            "seen = {}\n"
            "g_test.Step(100)\n"
            "local steps = {}\n"
            "for step in pairs(seen) do steps[#steps + 1] = step end\n"
            "print('steps: ' .. table.concat(steps, ' '))\n";
        options.env["TARN_LUA_TEST"] = "checks/script.lua";
        options.env["TARN_TEST_FRAME_MS"] = c.milliseconds;
        const tarn::test::GameRun run = tarn::test::RunGame(options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("steps: ") + c.steps + "\n"), std::string::npos) << run.output;
    }
}

// A script may change the fixed clock's frame length for the frames that
// follow; a length below 1 leaves it.
TEST(LuaTestMode, AScriptSetsTheFrameLength) {
    tarn::test::GameRunOptions options;
    options.files["checks/script.lua"] =
        "local seen = {}\n"
        "local state = LuaGameState()\n"
        "function state:OnUpdate(dt) seen[#seen + 1] = string.format('%.2f', dt) end\n"
        "state:Setup()\n"
        "g_test.Step(3)\n"
        "print('before: ' .. g_test.FrameMilliseconds(16))\n"
        "print('refused: ' .. g_test.FrameMilliseconds(0))\n"
        "seen = {}\n"
        "g_test.Step(2)\n"
        "print('steps: ' .. table.concat(seen, ' '))\n";
    options.env["TARN_LUA_TEST"] = "checks/script.lua";
    options.env["TARN_TEST_FRAME_MS"] = "5";
    const tarn::test::GameRun run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("before: 5\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("refused: 16\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("steps: 0.16 0.16\n"), std::string::npos) << run.output;
}
