// Closing the window while an option screen is on top: the screen leaves
// at its next update, whatever it was showing, so that the state below
// (the title or a paused level) answers the request in turn.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputManager.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/VolumeSelection.h"
#include "tests/game/flow/menus/MenuFixture.h"

namespace {
using MenuWindowClose = tarn::test::MenuTest;
}  // namespace

TEST_F(MenuWindowClose, EveryOptionScreenLeavesAtItsNextUpdate) {
    const char* const names[] = {"screen options", "controls", "sound"};
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(names[screen]);
        GenericState* state = screen == 0   ? static_cast<GenericState*>(Open<ScreenOptions>())
                              : screen == 1 ? static_cast<GenericState*>(Open<KBSelection>())
                                            : static_cast<GenericState*>(Open<VolumeSelection>());
        Frame();
        ASSERT_FALSE(state->finished);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        Frame();
        EXPECT_TRUE(state->finished);
        EXPECT_TRUE(StepUntilClosed(state));
        InputManager::GetInstance().quitRequested = false;
    }
}
