// The game's behavior: the command-line switches, the start flags and the
// log's header, the close hook, and the speedrun and frame-rate overlay in
// the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/ConfigManager.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/text/CustomFont.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameSettings.h"
#include "game/flow/PresenceClient.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;


class CountingPresenceClient final : public PresenceClient {
public:
    void Initialize(const std::string&, const std::string&, ReadyHandler) override { ++starts; }
    void UpdatePresence(const PresenceRecord&) override {}
    int starts = 0;
};
}  // namespace

TEST(GameBehavior, CommandLineSwitches) {
    struct Case {
        std::vector<std::string> args;
        bool speedrun;
        bool fps;
        const char* level;  // null: none
    };
    const Case cases[] = {
        {{"kestrun"}, false, false, nullptr},
        {{"kestrun", "-sr", "-fps"}, true, true, nullptr},
        {{"kestrun", "-sr", "--level", "levels/a.xml", "-fps"}, true, false, "levels/a.xml"},
        {{"kestrun", "--level"}, false, false, nullptr},
        {{"kestrun", "--level", "-sr"}, false, false, "-sr"},
        {{"kestrun", "--level", "a.xml", "--level", "b.xml"}, false, false, "a.xml"},
        {{"kestrun", "-SR", "fps", "-s", "12"}, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const StartSwitches switches = ScanStartSwitches(c.args);
        EXPECT_EQ(switches.speedrunTimer, c.speedrun);
        EXPECT_EQ(switches.frameRate, c.fps);
        EXPECT_EQ(switches.levelGiven, c.level != nullptr);
        EXPECT_EQ(switches.levelFile, c.level ? c.level : "");
    }
}

TEST(GameBehavior, SpeedrunTime) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "00' 00'' 000'''"},
        {3723456, "62' 03'' 456'''"},
        {59999, "00' 59'' 999'''"},
        {6000000, "100' 00'' 000'''"},
        // The counter read as unsigned: it never shows a minus sign.
        {4294967295u, "71582' 47'' 295'''"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(FormatSpeedrunTime(ms), text) << ms;
}

TEST(GameBehavior, PreInitStartsEveryServiceButTheThreadPool) {
    CountingPresenceClient client;
    SetPresenceClient(&client);
    const uint32_t before = StartFlags();
    bool answer = false;
    const std::string log = tarn::test::CapturedStdout([&] { answer = GameBehavior::GetInstance().OnPreInit(); });
    EXPECT_TRUE(answer);
    EXPECT_EQ(StartFlags(), 0xFDFFu);
    EXPECT_FALSE(HasStartFlag(kStartThreads));
    EXPECT_EQ(client.starts, 1);
    EXPECT_EQ(log,
              "This log file contains:\n"
              "Information about the game running\n"
              "Frame time and fps\n"
              "Any user information here are just where the game is running, command line arguments and screen "
              "size\n"
              "Have fun!\n");
    StartFlags() = before;
    SetPresenceClient(nullptr);
}

namespace {
// What the script API's registration saw of the start-up around it.
struct Registration {
    int calls = 0;
    int32_t setting = -1;
    bool speedrunTimer = true;
};
Registration seen;
void RecordRegistration() {
    ++seen.calls;
    seen.setting = GameSettings::GetInt("probe", 0);
    seen.speedrunTimer = GameBehavior::GetInstance().showSpeedrunTimer;
}
}  // namespace

TEST(GameBehavior, OnLoadRegistersTheScriptApiOnceAfterTheSettingsBeforeTheSwitches) {
    GameSettings::SetInt("probe", 7);
    ASSERT_TRUE(GameSettings::Save());
    GameSettings::Clear();
    ConfigManager::GetInstance().AddArg("-sr");
    GameBehavior::SetScriptApiRegistrar(RecordRegistration);
    GameBehavior& behavior = GameBehavior::GetInstance();
    ASSERT_TRUE(behavior.OnLoad());
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.setting, 7);
    EXPECT_FALSE(seen.speedrunTimer);
    EXPECT_TRUE(behavior.showSpeedrunTimer);
    GameBehavior::SetScriptApiRegistrar(nullptr);
}

TEST(GameBehavior, CloseLetsGoOfTheGamePackageAndTheFont) {
    fs::copy_file(tarn::test::ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
    ResourceManager& resources = ResourceManager::GetInstance();
    ASSERT_TRUE(resources.Load("data.kelp", "kestrun"));
    GameBehavior& behavior = GameBehavior::GetInstance();
    behavior.menuFont = std::make_unique<CustomFont>("kestrun:letras.kelpt");
    EXPECT_TRUE(behavior.menuFont->loaded);
    behavior.OnClose();
    EXPECT_EQ(resources.GetPackage("kestrun"), nullptr);
    EXPECT_EQ(behavior.menuFont, nullptr);
}

namespace {
constexpr uint8_t kBox[3] = {27, 45, 9};

bool IsBox(const uint8_t* pixel) {
    return pixel[0] == kBox[0] && pixel[1] == kBox[1] && pixel[2] == kBox[2];
}

// The heights of the two overlay texts in the game's menu font.
struct TextHeights {
    int timer = 0;
    int fps = 0;
};
TextHeights MeasureOverlayTexts() {
    fs::copy_file(tarn::test::ExecutableFolder() + "data.kelp", GetBasePath("measure.kelp"));
    EXPECT_TRUE(ResourceManager::GetInstance().Load("measure.kelp", "kestrun"));
    CustomFont font("kestrun:letras.kelpt");
    EXPECT_TRUE(font.loaded);
    return {static_cast<int>(font.GetSizes(FormatSpeedrunTime(0)).y),
            static_cast<int>(font.GetSizes("fps: 0\n").y)};
}

// Runs the demo level (no title, no palette of its own: the overlay's box
// keeps the loader's clear colour) with the switches.
tarn::test::Screenshot RunWithOverlay(const std::vector<std::string>& args) {
    const std::string path = GetBasePath("overlay" + std::to_string(args.size()) + ".png");
    tarn::test::GameRunOptions options;
    options.args = args;
    options.args.insert(options.args.end(), {"--level", "kestrun:levels/demo.xml"});
    options.frames = 6;
    options.env["TARN_TEST_SCREENSHOT"] = path;
    const auto run = tarn::test::RunGame(options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The font and its glyphs are all there.
    for (const char* failure : {"Unknow character", "Cannot load", "Cannost locate", "cannot be loaded"})
        EXPECT_EQ(run.console.find(failure), std::string::npos) << failure << "\n" << run.console;
    tarn::test::Screenshot shot;
    EXPECT_TRUE(shot.Load(path)) << run.output;
    return shot.Logical();
}

// Rows of the right-most column (the text's trailing space) that show the
// box colour, from the bottom up until the first that does not.
int BoxRowsFromTheBottom(const tarn::test::Screenshot& shot) {
    int rows = 0;
    while (rows < shot.height && IsBox(shot.At(shot.width - 1, shot.height - 1 - rows)))
        ++rows;
    return rows;
}
}  // namespace

// Both switches: the frame-rate box sits right on top of the timer box in
// the bottom right corner.
TEST(GameBehavior, TheOverlayStacksTheFrameRateOnTheTimer) {
    const TextHeights heights = MeasureOverlayTexts();
    ASSERT_GT(heights.timer, 0);
    const tarn::test::Screenshot shot = RunWithOverlay({"-sr", "-fps"});
    ASSERT_EQ(shot.width, 160);
    EXPECT_EQ(BoxRowsFromTheBottom(shot), heights.timer + 1 + heights.fps + 1);
    // The timer's digits are drawn over its box, in white.
    int ink = 0;
    for (int x = 100; x < 160; ++x)
        ink += shot.At(x, 143 - 1)[0] == 255 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

// The frame rate alone sits in the corner; a start with "--level" makes no
// menu font, so the overlay makes it when it first needs it.
TEST(GameBehavior, TheFrameRateAloneSitsInTheCorner) {
    const TextHeights heights = MeasureOverlayTexts();
    EXPECT_EQ(BoxRowsFromTheBottom(RunWithOverlay({"-fps"})), heights.fps + 1);
    // Without a switch nothing is drawn there.
    EXPECT_EQ(BoxRowsFromTheBottom(RunWithOverlay({})), 0);
}
