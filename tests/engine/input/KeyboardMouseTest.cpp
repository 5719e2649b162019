/*
 * Checks how the input manager turns queued SDL events into per-frame state. Tests push key,
 * mouse, quit and other events through the fixture's helpers, call Frame() once per frame, then
 * read the results through the manager's getters. A change shows in the frame whose events caused
 * it and ages in the frames after it. Mouse positions are checked against a letterboxed logical
 * screen set through the ScreenManager singleton, and WindowToLogical is also called directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputManager.h"
#include "engine/render/ScreenManager.h"
#include "tests/engine/input/InputTestSupport.h"

using tarn::test::InputTest;

namespace {
using Events = std::function<void()>;
}  // namespace

// Each case is a run of frames: the events pushed before the frame and the
// key's state after it.
TEST_F(InputTest, KeyTransitionsAcrossFrames) {
    // One scenario: frames[f] lists the events pushed before frame f, and states[f] is what
    // GetKeyState must return after that frame, so the two lists run in step.
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> frames;  // "down", "up", "repeat"
        std::vector<ButtonState> states;
    };
    const Case cases[] = {
        {"press, hold, release", {{"down"}, {}, {}, {"up"}, {}}, {3, 2, 2, 1, 0}},
        // A tap shorter than a frame still shows as a press, then as a release.
        {"down and up in one frame", {{"down", "up"}, {}, {}}, {3, 1, 0}},
        {"down, up and down again in one frame", {{"down", "up", "down"}, {}}, {3, 2}},
        {"tapped twice in two frames", {{"down", "up"}, {"down", "up"}, {}}, {3, 3, 1}},
        {"key repeat keeps it held", {{"down"}, {"repeat"}, {"repeat", "repeat"}}, {3, 2, 2}},
        {"pressed again after a release in the frame", {{"down"}, {"up", "down"}, {}}, {3, 3, 2}},
        {"release of a key never pressed", {{"up"}, {}}, {0, 0}},
        {"nothing happens", {{}, {}}, {0, 0}},
    };
    // Raised before each case, so the first case uses the keycode after SDLK_a and no case
    // inherits key state from an earlier one.
    SDL_Keycode key = SDLK_a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;  // a fresh key per case
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Copying into a std::string makes == compare text rather than pointers; "down" and
            // "repeat" both send a key-down, the second with the repeat flag set.
            for (const std::string event : c.frames[f])
                Key(key, event != "up", event == "repeat");
            Frame();
            EXPECT_EQ(input.GetKeyState(key), c.states[f]) << "frame " << f;
        }
    }
}

TEST_F(InputTest, LastKeyPressedNamesTheKeyOfThisFrameOnly) {
    Frame();
    // GetPressedKey gives -1 in a frame with no new press.
    EXPECT_EQ(input.GetPressedKey(), -1);
    Key(SDLK_q, true);
    Key(SDLK_q, false);
    Frame();
    // Pressed and released at once: the press shows in this frame.
    EXPECT_EQ(input.GetKeyState(SDLK_q), kButtonPressed);
    EXPECT_EQ(input.GetPressedKey(), SDLK_q);
    // With two presses in one frame, GetPressedKey names the later one, e, while q, tapped the
    // frame before, now reads as released.
    Key(SDLK_w, true);
    Key(SDLK_e, true);
    Frame();
    EXPECT_EQ(input.GetKeyState(SDLK_q), kButtonReleased);
    EXPECT_EQ(input.GetPressedKey(), SDLK_e);
    Key(SDLK_e, true, true);  // repeat of a held key is no new press
    Frame();
    EXPECT_EQ(input.GetPressedKey(), -1);
}

TEST_F(InputTest, MouseButtonsAgeAndRememberThisFramesChanges) {
    // Buttons use SDL's numbering, so left is 1 and right is 3; the last-pressed and last-released
    // getters give 0 in a frame without such a change.
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    EXPECT_TRUE(input.IsMousePressed(1));
    EXPECT_TRUE(input.IsMouseDown(1));
    EXPECT_EQ(input.GetLastMousePressed(), 1);
    EXPECT_EQ(input.GetLastMouseReleased(), 0);
    Frame();
    // IsMousePressed holds only in the press frame, while IsMouseDown stays true as long as the
    // button is held.
    EXPECT_FALSE(input.IsMousePressed(1));
    EXPECT_TRUE(input.IsMouseDown(1));
    EXPECT_EQ(input.GetLastMousePressed(), 0);
    MouseButton(SDL_BUTTON_LEFT, false);
    MouseButton(SDL_BUTTON_RIGHT, true);
    MouseButton(SDL_BUTTON_RIGHT, false);
    Frame();
    EXPECT_EQ(input.GetMouseButtonState(1), kButtonReleased);
    // A click within one frame is a press in this frame, a release in the next.
    EXPECT_EQ(input.GetMouseButtonState(3), kButtonPressed);
    EXPECT_EQ(input.GetLastMousePressed(), 3);
    EXPECT_EQ(input.GetLastMouseReleased(), 1);
    // Each last-changed value lasts one frame: the right button's late release replaces the
    // left's, and a frame later both read 0.
    Frame();
    EXPECT_EQ(input.GetMouseButtonState(1), kButtonUp);
    EXPECT_EQ(input.GetMouseButtonState(3), kButtonReleased);
    EXPECT_EQ(input.GetLastMousePressed(), 0);
    EXPECT_EQ(input.GetLastMouseReleased(), 3);
    Frame();
    EXPECT_EQ(input.GetMouseButtonState(3), kButtonUp);
    EXPECT_EQ(input.GetLastMouseReleased(), 0);
}

TEST_F(InputTest, MouseButtonsOutsideTheTableAreIgnored) {
    // Button 15 is tracked, while 16 and 200 are dropped and a negative query reads as up.
    MouseButton(16, true);
    MouseButton(200, true);
    Frame();
    EXPECT_EQ(input.GetMouseButtonState(16), kButtonUp);
    EXPECT_EQ(input.GetMouseButtonState(200), kButtonUp);
    EXPECT_EQ(input.GetMouseButtonState(-1), kButtonUp);
    EXPECT_EQ(input.GetLastMousePressed(), 0);
    MouseButton(15, true);
    Frame();
    EXPECT_TRUE(input.IsMousePressed(15));
}

TEST_F(InputTest, MouseMapsIntoTheLetterboxedLogicalScreen) {
    // Worked case: (123, 93) lies (43, 81) past the letterbox corner, and dividing by 4 gives
    // 10.75 and 20.25, cut to 10 and 20. Nothing is clamped, so the border gives negative values
    // or values past 159 and 143; stretched, 599 / 4 = 149.75 gives 149.
    struct Case {
        int windowW, windowH;
        bool stretch;
        int mouseX, mouseY;
        float x, y;
    };
    // 800 x 600 fits the 160 x 144 screen four times: 640 x 576 at (80, 12).
    // Stretched, 800 x 600 scales by 5 and 4 with no border.
    const Case cases[] = {
        {800, 600, false, 80, 12, 0, 0},      {800, 600, false, 80 + 43, 12 + 81, 10, 20},
        {800, 600, false, 719, 587, 159, 143}, {800, 600, false, 78, 10, 0, 0},  // cut toward zero
        {800, 600, false, 40, 0, -10, -3},    {800, 600, false, 799, 599, 179, 146},
        {800, 600, true, 799, 599, 159, 149}, {160, 144, false, 17, 33, 17, 33},
    };
    // Every expected value is whole, so the float results can be compared exactly; the singleton
    // is resized before each move.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at " << c.mouseX << "," << c.mouseY);
        ScreenManager::GetInstance().Resize(c.windowW, c.windowH, c.stretch);
        MouseMove(c.mouseX, c.mouseY);
        Frame();
        EXPECT_EQ(input.GetMouseWindowPosition(), GenericPoint<int>(c.mouseX, c.mouseY));
        const GenericPoint<float> logical = input.GetMouse();
        EXPECT_EQ(logical.x, c.x);
        EXPECT_EQ(logical.y, c.y);
    }
}

// WindowToLogical subtracts the letterbox offset and the shake offset from the window point, then
// divides by the scale and cuts toward zero.
TEST(InputMouseMapping, ShakeOffsetMovesThePictureUnderTheMouse) {
    using tarn::input::WindowToLogical;
    // Scale 3, letterbox (10, 4), the picture shaken 6 pixels right, 3 up.
    const GenericPoint<float> p = WindowToLogical({100, 50}, {10, 4}, {6.0f, -3.0f}, {3.0f, 3.0f});
    EXPECT_EQ(p.x, 28.0f);  // (100 - 16) / 3
    EXPECT_EQ(p.y, 16.0f);  // (50 - 1) / 3 = 16.33
    const GenericPoint<float> q = WindowToLogical({12, 0}, {10, 4}, {6.0f, 0.0f}, {3.0f, 3.0f});
    EXPECT_EQ(q.x, -1.0f);  // -4 / 3 cut toward zero
    // (0 - 4 - 0) / 3 = -1.33, also cut toward zero.
    EXPECT_EQ(q.y, -1.0f);
}

TEST_F(InputTest, QuitEventIsRecordedAndStartUpClearsIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(input.quitRequested);
    Frame();
    EXPECT_TRUE(input.quitRequested);  // stays until the start-up enumeration
    // Only OpenJoysticks clears the flag here.
    input.OpenJoysticks();
    EXPECT_FALSE(input.quitRequested);
}

TEST_F(InputTest, HaltRequestLastsUntilTheNextUpdate) {
    // Set directly as a public field; one update clears it.
    input.haltRequest = true;
    Frame();
    EXPECT_FALSE(input.haltRequest);
}

TEST_F(InputTest, TextAndOtherEventsChangeNoState) {
    // Both event types must be taken off the queue without touching key or quit state.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    Push(text);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    Push(user);
    Frame();
    EXPECT_EQ(input.GetPressedKey(), -1);
    EXPECT_FALSE(input.quitRequested);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);  // all consumed
}
