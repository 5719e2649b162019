// What the game tells the layers below it once its hooks are installed.
#include <gtest/gtest.h>

#include "engine/core/CrashReport.h"
#include "engine/core/CrashText.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/input/SettingsStore.h"
#include "game/flow/DisplaySettings.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "objects/GameObject.h"
#include "objects/PlayContext.h"
#include "tests/support/EngineHarness.h"

// PlayContext reads the GameWide fields each time it is asked, so changing the state changes its
// answers without fetching the context again; the values are put back afterwards because the state
// outlives this test.
TEST(GameHooks, ObjectsReadTheGameWideValues) {
    PlayContext& play = GetPlayContext();
    GameWideState& state = GameWide();
    GameObject hero;
    state.currentPlayer = &hero;
    state.collisionPoolId = 3;
    state.levelProgressIndex = 2;
    EXPECT_EQ(play.Hero(), &hero);
    EXPECT_EQ(play.CollisionGroup(), 3);
    EXPECT_EQ(play.LevelSaveIndex(), 2);
    state.currentPlayer = nullptr;
    state.collisionPoolId = 0;
    state.levelProgressIndex = -1;
    EXPECT_EQ(play.Hero(), nullptr);
    EXPECT_EQ(play.LevelSaveIndex(), -1);

    // Only a running combo that asks for it freezes the particles.
    struct Case {
        int32_t state;
        bool pause;
        bool frozen;
    };
    // Combo state 3 with the pause flag freezes the particles; dropping either the state to 0 or
    // the flag leaves them running.
    for (const Case& c : {Case{3, true, true}, Case{0, true, false}, Case{3, false, false}}) {
        state.comboState = c.state;
        state.comboStatus.pauseParticles = c.pause;
        EXPECT_EQ(play.ParticlesFrozen(), c.frozen) << c.state << " " << c.pause;
    }
    state.comboState = 0;
    state.comboStatus.pauseParticles = false;

    // Saved values by index, nothing outside the store.
    ASSERT_EQ(play.SavedValue(4), &state.savedStorage[4]);
    // Index 15 is the last one that answers; 16 and any negative index give null instead of a
    // pointer past the store.
    EXPECT_EQ(play.SavedValue(15), &state.savedStorage[15]);
    EXPECT_EQ(play.SavedValue(16), nullptr);
    EXPECT_EQ(play.SavedValue(-1), nullptr);
}

// The store the input layer sees writes through to GameSettings and reads back from it, and a
// missing key gives the caller's default.
TEST(GameHooks, ControlsKeepTheirBindingsInTheSettings) {
    GameSettings::Clear();
    SettingsStore& store = GetSettingsStore();
    EXPECT_TRUE(store.SetInt("kb_input01", 97));
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), 97);
    GameSettings::SetString("gp_method01", "joystick0-hat0");
    EXPECT_EQ(store.GetString("gp_method01", ""), "joystick0-hat0");
    EXPECT_EQ(store.GetInt("missing", -5), -5);
}

namespace {
int swapRequests = 0;
// Accepts every interval by returning 0 and counts the calls, so a test can tell how often vsync
// was applied.
int CountSwapRequest(int) {
    ++swapRequests;
    return 0;
}
}  // namespace

// The engine's frame applies the vsync setting once, and again after a change.
TEST(GameHooks, TheFrameAppliesThePendingVsyncChange) {
    SetSwapIntervalFunction(CountSwapRequest);
    tarn::test::EngineHarness engine(kStartSDL | kStartScreen);
    Game::Engine().PushState(engine.Make("level"));
    Game::Engine().Begin();
    // Four frames make one request: the first frame turns the pending -1 into the stored 0, and
    // later frames find nothing changed.
    engine.Steps(4);
    EXPECT_EQ(swapRequests, 1);
    EXPECT_EQ(GetVsyncRequest(), 0);
    // The change marks vsync pending again, so the next frames make exactly one more request, for
    // 1.
    SetVsync(1);
    engine.Steps(2);
    EXPECT_EQ(swapRequests, 2);
    EXPECT_EQ(GetVsyncRequest(), 1);
    SetSwapIntervalFunction(nullptr);
}

// Without a window there is no context to set an interval on.
TEST(GameHooks, NoVsyncWithoutAWindow) {
    SetSwapIntervalFunction(CountSwapRequest);
    // Only SDL starts here, with no screen, so no request is made and the pending value stays -1.
    tarn::test::EngineHarness engine(kStartSDL);
    Game::Engine().PushState(engine.Make("level"));
    Game::Engine().Begin();
    engine.Steps(4);
    EXPECT_EQ(swapRequests, 0);
    EXPECT_EQ(GetVsyncRequest(), -1);
    SetSwapIntervalFunction(nullptr);
}

TEST(GameHooks, CrashReportNamesThePaletteLevelAndPlayerAsTheyAreAtTheCrash) {
    GameWideState& state = GameWide();
    const std::string savedLevel = state.levelName;
    state.levelName = "levels/forest.xml";
    state.playerId = 2;
    char storage[1024];
    CrashText text(storage);
    // The header is written from the state as it stands at this call, which is why the level and
    // player are set just before it.
    WriteCrashReportHeader(text, 0xC0000005, 0);
    const std::string header(text.View());
    EXPECT_NE(header.find("\npallete: pallet:1.txt\nlevel: levels/forest.xml\nPlayerId: 2\nexception: "),
              std::string::npos)
        << header;
    state.levelName = savedLevel;
    state.playerId = 1;
}
