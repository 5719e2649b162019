// The title screen driven by real key, mouse and quit events.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputManager.h"
#include "engine/io/BasePath.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/Title.h"
#include "game/flow/menus/TitleMusic.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/RecordingState.h"

namespace {
using tarn::test::MenuTest;

class TitleTest : public MenuTest {
protected:
    Title* OpenTitle() {
        Title* title = Open<Title>();
        Frame();  // draws once, so the entries have their zones
        return title;
    }
    // Leaves the intro with a key that moves nothing.
    void ToMenu() { Press(SDLK_LEFT); }
    // A left click at a logical screen position.
    void Click(float x, float y) {
        const ScreenManager& screen = ScreenManager::GetInstance();
        const GenericPoint<float> scale = screen.GetScale();
        const GenericPoint<int> offset = screen.GetLetterboxOffset();
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = offset.x + static_cast<int>(x * scale.x + scale.x / 2.0f);
        event.motion.y = offset.y + static_cast<int>(y * scale.y + scale.y / 2.0f);
        SDL_PushEvent(&event);
        event = {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        Frame();
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    void CloseAndExpectSaved(bool byWindow);
};
}  // namespace

TEST_F(TitleTest, IntroEndsOnAKeyOrAfterItsTime) {
    Title* title = OpenTitle();  // one frame of 0.1 has passed
    EXPECT_EQ(title->GetMode(), Title::kModeIntro);
    ASSERT_EQ(TitleMusic(), title->GetMusic());
    EXPECT_TRUE(TitleMusic()->IsPlaying());
    for (int i = 0; i < 12; ++i)
        Frame(2.0f);
    EXPECT_EQ(title->GetMode(), Title::kModeIntro);  // 24.1 of 25 units
    Frame(1.0f);
    EXPECT_EQ(title->GetMode(), Title::kModeMenu);

    // A key shows the menu on the frame it is pressed.
    Title second;
    second.Begin();
    Press(SDLK_LEFT);
    second.Update(0.1f);
    EXPECT_EQ(second.GetMode(), Title::kModeMenu);
}

TEST_F(TitleTest, CreditsLeaveWithoutActingOnTheMenu) {
    Title* title = OpenTitle();
    ToMenu();
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    EXPECT_EQ(title->GetCursor(), 2);
    Press(SDLK_RETURN);
    EXPECT_EQ(title->GetMode(), Title::kModeCredits);
    Press(SDLK_RETURN);  // leaves the credits; the next update is skipped
    EXPECT_EQ(title->GetMode(), Title::kModeMenu);
    Press(SDLK_DOWN);
    EXPECT_EQ(title->GetCursor(), 2);
    Press(SDLK_DOWN);
    EXPECT_EQ(title->GetCursor(), 3);
    Press(SDLK_DOWN);
    EXPECT_EQ(title->GetCursor(), 0);  // round from the last entry
    Press(SDLK_UP);
    EXPECT_EQ(title->GetCursor(), 3);
}

TEST_F(TitleTest, OptionsSubmenuWaysBack) {
    Title* title = OpenTitle();
    ToMenu();
    Press(SDLK_DOWN);
    Press(SDLK_z);
    EXPECT_EQ(title->GetMode(), Title::kModeOptions);
    EXPECT_EQ(title->GetCursor(), 0);
    Press(SDLK_DOWN);
    Press(SDLK_x);  // attack: back with the cursor on play
    EXPECT_EQ(title->GetMode(), Title::kModeMenu);
    EXPECT_EQ(title->GetCursor(), 0);

    Press(SDLK_DOWN);
    Press(SDLK_z);
    Press(SDLK_UP);  // round to the fourth entry
    Press(SDLK_z);
    EXPECT_EQ(title->GetMode(), Title::kModeMenu);
    EXPECT_EQ(title->GetCursor(), 2);  // back on the credits
}

TEST_F(TitleTest, OptionEntriesOpenTheirScreensAndTheSubmenuStays) {
    Title* title = OpenTitle();
    ToMenu();
    Press(SDLK_DOWN);
    Press(SDLK_z);
    Press(SDLK_z);  // the first entry: the screen options
    Game& game = Game::Engine();
    ASSERT_EQ(game.GetPending().size(), 1u);
    auto* options = dynamic_cast<ScreenOptions*>(game.GetPending().front());
    ASSERT_NE(options, nullptr);
    game.Step();
    ASSERT_EQ(Game::GetCurrentState(), options);
    options->finished = true;
    ASSERT_TRUE(StepUntilClosed(options));
    EXPECT_EQ(Game::GetCurrentState(), title);
    EXPECT_EQ(title->GetMode(), Title::kModeOptions);
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    EXPECT_NE(dynamic_cast<KBSelection*>(game.GetPending().front()), nullptr);
}

// A click in any entry's zone confirms the entry under the cursor.
TEST_F(TitleTest, AClickConfirmsTheEntryUnderTheCursor) {
    Title* title = OpenTitle();
    ToMenu();
    Frame();
    Press(SDLK_DOWN);  // cursor on options
    const GenericRect<float> quit = title->GetZone(3);
    EXPECT_GT(quit.w, 0.0f);
    EXPECT_EQ(quit.y, 106.0f);
    Click(quit.x + 1.0f, quit.y + 1.0f);
    EXPECT_EQ(title->GetMode(), Title::kModeOptions);
    EXPECT_FALSE(title->closeRequest);
    // Outside every zone nothing happens.
    Click(2.0f, 2.0f);
    EXPECT_EQ(title->GetMode(), Title::kModeOptions);
}

TEST_F(TitleTest, ComingBackFromALevelShowsTheMenuOnPlay) {
    Title* title = OpenTitle();
    ToMenu();
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    ASSERT_EQ(title->GetMode(), Title::kModeCredits);
    tarn::test::Journal journal;
    auto* level = new tarn::test::RecordingState("L", journal);
    OpenState(level);
    level->finished = true;
    ASSERT_TRUE(StepUntilClosed(level));
    EXPECT_EQ(title->GetMode(), Title::kModeMenu);
    EXPECT_EQ(title->GetCursor(), 0);
}

// Quit and the window's close request both close the title and save the
// settings.
void TitleTest::CloseAndExpectSaved(bool byWindow) {
    Title* title = OpenTitle();
    ToMenu();
    GameSettings::SetInt("marker", 7);
    if (byWindow) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
        Frame();
    } else {
        Press(SDLK_UP);
        Press(SDLK_RETURN);
    }
    EXPECT_TRUE(title->closeRequest);
    EXPECT_TRUE(Game::Engine().ShouldQuit());
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("marker", 0), 7);
}

TEST_F(TitleTest, QuitSavesTheSettings) {
    CloseAndExpectSaved(false);
}

TEST_F(TitleTest, TheWindowsCloseRequestSavesTheSettings) {
    CloseAndExpectSaved(true);
}
