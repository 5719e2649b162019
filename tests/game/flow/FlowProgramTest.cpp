// The game's flow in the real program, driven with real key and window
// events by the Lua scripts in tests/lua/program: whatever state is on top
// answers the window's close (and a script's os.exit the same way), every
// demo level runs a few seconds of play with a clean log, and a start
// straight into a level has the demo's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/LogNoise.h"
#include "tests/support/TestFiles.h"

namespace {

std::string FlowScript(const std::string& name) {
    return tarn::test::ReadText(std::string(TARN_LUA_TESTS) + "/" + name);
}

// Runs a script of tests/lua/program with the driving helpers beside it.
tarn::test::GameRun RunFlowScript(const std::string& script, const std::string& variable, const std::string& value,
                                  const std::vector<std::string>& args = {}) {
    tarn::test::GameRunOptions options;
    options.args = args;
    options.files["checks/support/drive.lua"] = FlowScript("support/drive.lua");
    options.files["checks/flow.lua"] = FlowScript("program/" + script);
    options.env["TARN_LUA_TEST"] = "checks/flow.lua";
    options.env[variable] = value;
    options.timeout = std::chrono::seconds(100);
    return tarn::test::RunGame(options);
}

// The number after "[Flow] <what> " in the output, or -1000.
int FlowNumber(const std::string& output, const std::string& what) {
    const std::string mark = "[Flow] " + what + " ";
    const size_t at = output.find(mark);
    return at == std::string::npos ? -1000 : std::stoi(output.substr(at + mark.size()));
}

struct CloseCase {
    const char* name;
    // The program ends through a level, which closes with status 5 and
    // saves its progress; otherwise through the title, which saves the
    // settings.
    bool throughLevel;
    // The status the program ends with.
    int status = 0;
};

class WindowClose : public testing::TestWithParam<CloseCase> {};
class ScriptExit : public testing::TestWithParam<CloseCase> {};

// Names the cases in test listings instead of dumping their bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CloseCaseName(const testing::TestParamInfo<CloseCase>& info) {
    return info.param.name;
}

// The state on top answered the close request, and the program ended in
// order through it.
void ExpectEndedThroughTopState(const tarn::test::GameRun& run, const CloseCase& c) {
    EXPECT_EQ(run.exitCode, c.status) << run.output;
    // Answered by the states, not by the engine's last resort.
    EXPECT_EQ(run.console.find("The close request was not answered"), std::string::npos) << run.output;
    if (c.throughLevel) {
        EXPECT_EQ(FlowNumber(run.output, "closed status"), 5) << run.output;
        const size_t saved = run.console.find("Saved progress on 0 and slot 0");
        EXPECT_NE(saved, std::string::npos) << run.console;
        EXPECT_LT(saved, run.console.find("[Game::Close] Closing lua")) << run.console;
    } else {
        EXPECT_TRUE(std::filesystem::exists(run.folder + "/conf.dat")) << "the title saved no settings\n"
                                                                       << run.output;
    }
}

}  // namespace

TEST_P(WindowClose, TheStateOnTopAnswersAndTheProgramEndsInOrder) {
    const CloseCase& c = GetParam();
    const tarn::test::GameRun run = RunFlowScript("close_window.lua", "TARN_FLOW_CASE", c.name);
    ASSERT_NE(run.console.find("[Forcing window terminate]"), std::string::npos) << run.output;
    ExpectEndedThroughTopState(run, c);
    const int frames = FlowNumber(run.output, "frames after the close");
    EXPECT_GE(frames, 0) << run.output;
    EXPECT_LT(frames, 20) << run.output;
    if (std::string(c.name) == "save_menu") {
        EXPECT_EQ(FlowNumber(run.output, "save menu finished"), 1) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(TopStates, WindowClose,
                         testing::Values(CloseCase{"paused_level", true}, CloseCase{"save_menu", false},
                                         CloseCase{"options_over_title", false},
                                         CloseCase{"controls_over_paused_level", true}),
                         CloseCaseName);

// A script's os.exit ends the program as the window's close does, with the
// status the script gave, and stops the script that called it.
TEST_P(ScriptExit, EndsTheProgramInOrderWithTheStatusAsked) {
    const CloseCase& c = GetParam();
    const tarn::test::GameRun run = RunFlowScript("script_exit.lua", "TARN_FLOW_CASE", c.name);
    ASSERT_EQ(run.signal, 0) << run.output;
    ASSERT_FALSE(run.timedOut) << run.output;
    ExpectEndedThroughTopState(run, c);
    EXPECT_NE(run.console.find("[os.exit] The program ends with status " + std::to_string(c.status)),
              std::string::npos)
        << run.console;
    EXPECT_EQ(run.output.find("went on after os.exit"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Game::Close] Quit game"), std::string::npos) << run.output;
    EXPECT_EQ(tarn::test::NoisyText(run.console), "") << run.console;
    if (std::string(c.name) == "state_update") {
        EXPECT_NE(run.output.find("[Flow] the state finished"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, ScriptExit,
                         testing::Values(CloseCase{"level_update", true, 3}, CloseCase{"state_update", false, 4},
                                         CloseCase{"event_default", false, 0}, CloseCase{"script_body", false, 6}),
                         CloseCaseName);

namespace {
// The demo levels in the save menu's order.
constexpr const char* kDemoLevels[] = {"demo",      "fire",    "enemies", "blobs", "scripted", "wolfang",
                                       "blastvezi", "thunder", "rival",   "titan", "ride"};

class DemoLevelPlay : public testing::TestWithParam<int> {};

std::string DemoLevelName(const testing::TestParamInfo<int>& info) {
    return kDemoLevels[info.param];
}
}  // namespace

TEST_P(DemoLevelPlay, StartsFromTheSaveMenuAndPlaysWithACleanLog) {
    const int place = GetParam() + 1;
    const tarn::test::GameRun run = RunFlowScript("play_level.lua", "TARN_FLOW_LEVEL", std::to_string(place));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string level = kDemoLevels[GetParam()];
    EXPECT_NE(run.console.find("Loading script: lua/levels/" + level + ".lua"), std::string::npos) << run.console;
    EXPECT_NE(run.output.find("[Flow] played"), std::string::npos) << run.output;
    EXPECT_EQ(tarn::test::NoisyText(run.console), "") << run.console;
    EXPECT_EQ(tarn::test::NoisyText(run.output), "") << run.output;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, DemoLevelPlay, testing::Range(0, 11), DemoLevelName);

// The README's own way to start a level: the texts a level shows are the
// demo's words without the title's start-up before it.
TEST(StartStraightIntoALevel, TheLevelsTextsReadAsWords) {
    const tarn::test::GameRun run =
        RunFlowScript("start_in_level.lua", "TARN_FLOW_CASE", "", {"--level", "kestrun:levels/demo.xml"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.console.find("Loading script: lua/levels/demo.lua"), std::string::npos) << run.console;
    int texts = 0;
    for (size_t at = run.output.find("[Flow] text "); at != std::string::npos;
         at = run.output.find("[Flow] text ", at + 1), ++texts) {
        const size_t keyAt = at + std::string("[Flow] text ").size();
        const size_t blank = run.output.find(' ', keyAt);
        const std::string key = run.output.substr(keyAt, blank - keyAt);
        const std::string text = run.output.substr(blank + 1, run.output.find('\n', blank) - blank - 1);
        EXPECT_NE(text, key);
    }
    EXPECT_EQ(texts, 8) << run.output;
    EXPECT_EQ(tarn::test::NoisyText(run.console), "") << run.console;
}
