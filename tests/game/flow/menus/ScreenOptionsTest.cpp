// The screen options: the scale cycle and its timed revert, the palette
// mode's wrap, vsync, leaving and what the screen stores when it closes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/GameSettings.h"
#include "game/world/Palette.h"
#include "game/flow/menus/ScreenOptions.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using ScreenOptionsTest = tarn::test::MenuTest;

// The window's size as SDL reports it, so it reflects what the scale change did to the real
// window.
std::pair<int, int> WindowSize() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(ScreenManager::GetInstance().GetWindow(), &w, &h);
    return {w, h};
}

// Both the screen manager's flag and SDL's desktop-fullscreen flag must be set; if they disagree,
// the window counts as not full screen.
bool IsFullScreen() {
    return ScreenManager::GetInstance().IsFullscreen() &&
           (SDL_GetWindowFlags(ScreenManager::GetInstance().GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace

// Right steps through 1, 2, 4 and 5, where 5 is full screen, and back to 1; left goes the other
// way.
TEST(ScreenOptionsScale, LeftAndRightStepThroughOneTwoFourAndFullScreen) {
    struct Case {
        int32_t from, left, right;
    };
    // 3 is never offered, but a stored 3 still steps to its neighbours.
    const Case cases[] = {{1, 5, 2}, {2, 1, 4}, {3, 2, 4}, {4, 2, 5}, {5, 4, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenOptions::StepScale(c.from, false), c.left) << c.from;
        EXPECT_EQ(ScreenOptions::StepScale(c.from, true), c.right) << c.from;
    }
}

TEST_F(ScreenOptionsTest, AnUnconfirmedScaleRevertsAfterTenSeconds) {
    // Starting from a stored 4 gives a windowed 4x window to go full screen from and later revert
    // to.
    GameSettings::SetInt("resolution", 4);
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(screen->ScaleText(), "[4x]");
    Press(SDLK_RIGHT);
    // Full screen at once, not stored yet.
    EXPECT_EQ(screen->GetChosenScale(), 5);
    EXPECT_EQ(screen->GetAppliedScale(), 4);
    EXPECT_TRUE(IsFullScreen());
    EXPECT_EQ(screen->ScaleText(), "[options-fullscreen]");
    // The stored value stays at 4 until the choice is confirmed.
    EXPECT_EQ(GameSettings::GetInt("resolution", -1), 4);
    // 100 time steps in frames of 2: after 49 frames 2 are left, the 50th
    // reverts.
    for (int i = 0; i < 49; ++i)
        Frame(2.0f);
    EXPECT_EQ(screen->GetChosenScale(), 5);
    EXPECT_TRUE(IsFullScreen());
    Frame(2.0f);
    EXPECT_EQ(screen->GetChosenScale(), 4);
    EXPECT_FALSE(IsFullScreen());
    // The logical picture is 160×144, so 4x reverts to 640×576.
    EXPECT_EQ(WindowSize(), std::pair(640, 576));
    EXPECT_EQ(GameSettings::GetInt("resolution", -1), 4);

    // Confirmed, a scale stays: left from 4 gives 2, jump accepts it.
    Press(SDLK_LEFT);
    Press(SDLK_z);
    EXPECT_EQ(screen->GetAppliedScale(), 2);
    EXPECT_EQ(GameSettings::GetInt("resolution", -1), 2);
    // 60 frames of 2 make 120 time steps, past the 100 after which an unconfirmed scale would
    // revert.
    for (int i = 0; i < 60; ++i)
        Frame(2.0f);
    EXPECT_EQ(screen->GetChosenScale(), 2);
    // 2x of 160×144.
    EXPECT_EQ(WindowSize(), std::pair(320, 288));
}

TEST_F(ScreenOptionsTest, AStoredScaleOutOfRangeIsShownAndKeptAsFour) {
    // Both values are outside 1..5, one on each side. The 200-step frame runs well past the revert
    // time to show that nothing changes the shown 4 later.
    for (int32_t stored : {0, 6}) {
        SCOPED_TRACE(stored);
        GameSettings::SetInt("resolution", stored);
        const std::string log = tarn::test::CapturedStdout([&] {
            ScreenOptions* screen = Open<ScreenOptions>();
            ASSERT_FALSE(HasFatalFailure());
            Frame(200.0f);
            EXPECT_EQ(screen->GetChosenScale(), 4);
            EXPECT_EQ(screen->GetAppliedScale(), 4);
            EXPECT_EQ(screen->ScaleText(), "[4x]");
            screen->finished = true;
            EXPECT_TRUE(StepUntilClosed(screen));
        });
        EXPECT_NE(log.find("Wrong scaler set? 4x"), std::string::npos) << log;
        // Reading the file back shows the screen stored 4 in place of the bad value when it
        // closed.
        ReloadSettings();
        EXPECT_EQ(GameSettings::GetInt("resolution", -1), 4);
    }
}

// Escape is pressed before any revert time passes, so closing the screen must store the chosen
// full screen itself.
TEST_F(ScreenOptionsTest, LeavingRightAfterChoosingFullScreenKeepsAndSavesIt) {
    GameSettings::SetInt("resolution", 4);
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_RIGHT);
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(screen->finished);
    ASSERT_TRUE(StepUntilClosed(screen));
    EXPECT_TRUE(IsFullScreen());
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("resolution", -1), 5);
}

TEST_F(ScreenOptionsTest, PaletteModeWrapsAndShowsAtOnce) {
    GameSettings::SetInt("palletmode", 0);
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_DOWN);
    EXPECT_EQ(screen->GetCursor(), ScreenOptions::kRowPalette);
    EXPECT_EQ(screen->PaletteText(), "[pallet: dynamic]");

    // Palette 9's colours, as the mode loads them.
    ColorReplacer ninth;
    // Loads palette 9 to record its first colour, then palette 1, and checks that the two differ,
    // so the equality at 446 can only hold if the mode loaded palette 9.
    LoadPalette(ninth, "pallet:9.txt");
    const std::vector<float> ninthDark(CurrentPalette().colors[0], CurrentPalette().colors[0] + 4);
    LoadPalette(ninth, "pallet:1.txt");
    ASSERT_NE(std::vector<float>(CurrentPalette().colors[0], CurrentPalette().colors[0] + 4), ninthDark);

    // Mode 0 is the dynamic palette; left from it wraps to 9, and right from 9 wraps back to 0.
    Press(SDLK_LEFT);
    EXPECT_EQ(screen->GetPaletteMode(), 9);
    EXPECT_EQ(screen->PaletteText(), "[pallet: fixed 9]");
    EXPECT_EQ(CurrentPalette().mode, 9);
    EXPECT_EQ(std::vector<float>(CurrentPalette().colors[0], CurrentPalette().colors[0] + 4), ninthDark);
    // The palette mode is stored as soon as it changes, not when the screen closes.
    EXPECT_EQ(GameSettings::GetInt("palletmode", -1), 9);
    Press(SDLK_RIGHT);
    EXPECT_EQ(screen->GetPaletteMode(), 0);
    EXPECT_EQ(CurrentPalette().mode, 0);
    Press(SDLK_RIGHT);
    EXPECT_EQ(screen->GetPaletteMode(), 1);
    EXPECT_EQ(GameSettings::GetInt("palletmode", -1), 1);
}

TEST_F(ScreenOptionsTest, VsyncTogglesBetweenOffAndOn) {
    // A stored 2 is shown unticked, and confirming from it writes 0.
    GameSettings::SetInt("vsync", 2);
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    Frame();
    EXPECT_EQ(screen->VsyncText(), "vsync [ ]");
    // Up twice from the first row wraps past the back row to vsync, the row that two downs reach
    // in the drawing test.
    Press(SDLK_UP);
    Press(SDLK_UP);
    EXPECT_EQ(screen->GetCursor(), ScreenOptions::kRowVsync);
    Press(SDLK_RETURN);
    EXPECT_EQ(GameSettings::GetInt("vsync", -1), 0);
    EXPECT_EQ(screen->VsyncText(), "vsync [ ]");
    Press(SDLK_RIGHT);
    EXPECT_EQ(GameSettings::GetInt("vsync", -1), 1);
    Frame();
    EXPECT_EQ(screen->VsyncText(), "vsync [x]");
    // Each change reached the file at once.
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("vsync", -1), 1);
}

// Moving the cursor plays only the select sound, and confirming on the back row plays only the
// click.
TEST_F(ScreenOptionsTest, TheBackRowLeavesWithTheClickAlone) {
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_UP);
    EXPECT_EQ(screen->GetCursor(), ScreenOptions::kRowBack);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:menu select.wav"});
    Press(SDLK_z);
    EXPECT_TRUE(screen->finished);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:menu click.wav"});
    // Left and right leave from the back row too.
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT}) {
        screen->finished = false;
        Press(key);
        EXPECT_TRUE(screen->finished) << key;
    }
    // Leaving with left or right plays no sound.
    EXPECT_TRUE(TakePlayedSounds().empty());
}

TEST_F(ScreenOptionsTest, DrawsTheCursorLeftOfTheSelectedValue) {
    ScreenOptions* screen = Open<ScreenOptions>();
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    ASSERT_EQ(screen->GetCursor(), ScreenOptions::kRowVsync);
    // One full engine step draws the frame into the screen target that ReadScreenTarget reads.
    Game::Engine().Step();
    const tarn::Picture picture = tarn::ReadScreenTarget();
    ASSERT_EQ(picture.width, 160);
    CustomFont font("kestrun:letras.kelpt");
    const int width = static_cast<int>(font.GetSizes(screen->VsyncText()).x);
    // The arrow's dark outline starts at the cursor's corner, four rows
    // down; its white tip stands right before the gap to the text.
    const int x = static_cast<int>(80.0f - static_cast<float>(width) / 2.0f - 14.0f);
    EXPECT_EQ(picture.At(x, 91 + 4)[0], 85);
    EXPECT_EQ(picture.At(x + 5, 91 + 7)[0], 255);
    // The row 20 pixels up is not selected, so the same column there shows the background colour.
    EXPECT_EQ(picture.At(x, 71 + 4)[0], picture.At(0, 0)[0]);
    // The value's first letter is drawn where the centred text starts.
    bool lit = false;
    // Scans five rows from y 96 at the text's left edge for a white pixel, so the check does not
    // depend on the first glyph's shape.
    for (int y = 96; y < 101; ++y)
        lit = lit || picture.At(80 - width / 2, y)[0] == 255;
    EXPECT_TRUE(lit);
}
