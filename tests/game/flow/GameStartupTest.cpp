// The game's start-up in the real program: the title screen after the
// studio logo, a level straight from the command line, the settings and
// volumes it starts with.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameSettings.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

namespace {
// Lines a normal run never logs: missing files, failed loads, script errors.
void ExpectNoComplaint(const std::string& console) {
    for (const char* failure :
         {"Cannot load", "Cannost locate", "Cannot preload", "cannot be loaded", "FAAAAIL", "Failed to create",
          "failed to open", "No buffer loaded", "Cannot play", "No source", "Lua error", "[Lua error]", "Unknow",
          "GL error", "Cannot find any", "is a dir"})
        EXPECT_EQ(console.find(failure), std::string::npos) << failure << "\n" << console;
}

tarn::test::Screenshot RunProgram(const std::vector<std::string>& args, int frames, tarn::test::GameRun& run) {
    const std::string path = GetBasePath("shot" + std::to_string(frames) + ".png");
    tarn::test::GameRunOptions options;
    options.args = args;
    options.frames = frames;
    options.env["TARN_TEST_SCREENSHOT"] = path;
    run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    tarn::test::Screenshot shot;
    EXPECT_TRUE(shot.Load(path)) << run.output;
    return shot.Logical();
}

uint8_t Grey(const tarn::test::Screenshot& shot, int x, int y) {
    return shot.At(x, y)[0];
}
}  // namespace

TEST(GameStartup, TheLogoThenTheTitleWithItsMenu) {
    tarn::test::GameRun run;
    const tarn::test::Screenshot logo = RunProgram({}, 20, run);
    ASSERT_EQ(logo.width, 160);
    EXPECT_EQ(Grey(logo, 2, 2), 0);      // the logo's black card
    EXPECT_EQ(Grey(logo, 70, 56), 170);  // the inside of its emblem
    EXPECT_NE(run.console.find("Cannot find settings."), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("Set inputs"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(run.folder + "/conf.dat"));
    ExpectNoComplaint(run.console);

    // Past the intro's two and a half seconds: the title picture and the
    // four entries written over its dark lower part.
    const tarn::test::Screenshot title = RunProgram({}, 800, run);
    EXPECT_EQ(Grey(title, 2, 2), 255);
    EXPECT_EQ(Grey(title, 2, 130), 85);
    int ink = 0;
    for (int y = 86; y < 116; ++y)
        for (int x = 60; x < 100; ++x)
            ink += Grey(title, x, y) == 255;
    EXPECT_GT(ink, 20);
    ExpectNoComplaint(run.console);
}

TEST(GameStartup, ALevelStraightFromTheCommandLine) {
    tarn::test::GameRun run;
    const tarn::test::Screenshot shot = RunProgram({"--level", "kestrun:levels/demo.xml"}, 300, run);
    ExpectNoComplaint(run.console);
    for (const char* line : {"Loading script: lua/levels/demo.lua", "Demo level: begin", "Demo level: loaded",
                             "Demo level: start", "Demo level: finished after"})
        EXPECT_NE(run.console.find(line), std::string::npos) << line << "\n" << run.console;
    // No title, so no title music and none of the title's start-up.
    EXPECT_EQ(run.console.find("Boss is:[none]"), run.console.rfind("Boss is:[none]"));
    // The level's ground across the bottom rows: the earth tile's dark grey.
    EXPECT_EQ(Grey(shot, 40, 136), 85);
}

TEST(GameStartup, SavedVolumesBecomeChannelVolumes) {
    tarn::test::EngineHarness engine(kStartSDL | kStartAudio);
    GameSettings::Clear();
    GameBehavior::ApplySavedVolumes();
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(0), 1.0f);
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(1), 1.0f);
    GameSettings::SetInt("master0", 7);
    GameSettings::SetInt("master1", 0);
    GameBehavior::ApplySavedVolumes();
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(0), 89.0f / 128.0f);  // trunc of 89.6
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(1), 0.0f);
}
