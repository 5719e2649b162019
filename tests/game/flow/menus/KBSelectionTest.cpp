// The controls screen: binding labels (a hostile "options-key" text too),
// the device choice and its opening delay, a keyboard and a controller pass
// in row order with refused duplicates, and accepting, throwing away or
// cancelling a pass.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "engine/log/Format.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Locale.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/MenuCommon.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/support/TestFiles.h"

namespace {

class KBSelectionTest : public tarn::test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RegisterLocale("options-key", "%s");
    }
    // Opens the screen, lets its opening delay pass and picks the device.
    KBSelection* OpenFor(bool keyboard) {
        KBSelection* screen = Open<KBSelection>();
        Frame(2.1f);
        if (!keyboard)
            Press(SDLK_RIGHT);
        Press(SDLK_RETURN);
        EXPECT_FALSE(screen->IsChoosing());
        EXPECT_EQ(screen->IsKeyboardMode(), keyboard);
        return screen;
    }
    // Lets the delay after a pass run out.
    void AfterPass() { Frame(5.1f); }
    // The first binding of the action for the device.
    static ControlBinding FirstBinding(int action, int device) {
        for (const ControlBinding& binding : Controls::GetMap().GetBindings().at(action))
            if (binding.device == device)
                return binding;
        return {};
    }
    void PadButton(SDL_JoystickID pad, int button) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(PadHandle(pad), button, 1), 0) << SDL_GetError();
        Frame();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(PadHandle(pad), button, 0), 0) << SDL_GetError();
        Frame();
    }
    void PadAxis(SDL_JoystickID pad, int axis, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(PadHandle(pad), axis, static_cast<Sint16>(value)), 0);
        Frame();
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(PadHandle(pad), axis, 0), 0);
        Frame();
    }
    // A hat's direction shows one frame after its event.
    void PadHat(SDL_JoystickID pad, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualHat(PadHandle(pad), 0, static_cast<Uint8>(value)), 0);
        Frame();
        Frame();
        ASSERT_EQ(SDL_JoystickSetVirtualHat(PadHandle(pad), 0, SDL_HAT_CENTERED), 0);
        Frame();
        Frame();
    }
};

constexpr SDL_Keycode kNewKeys[KBSelection::kKeyboardRows] = {SDLK_w, SDLK_s, SDLK_a, SDLK_d, SDLK_j, SDLK_k};

}  // namespace

TEST(BindingLabel, KeysThroughTheLocaleAndControllerInputsByKind) {
    // Without an "options-key" text its key is the whole label.
    EXPECT_EQ(BindingLabel(true, SDLK_UP), "options-key");
    RegisterLocale("options-key", "Key %s");
    RegisterLocale("return", "Enter");
    const struct {
        bool keyboard;
        int code;
        const char* label;
    } cases[] = {
        {true, SDLK_UP, "key up"},           {true, SDLK_a, "key a"},           {true, SDLK_RETURN, "key enter"},
        {true, -1, "key "},                  {false, 3, "joy key 3"},          {false, -1, "joy key -1"},
        {false, 1002, "dpad 2"},             {false, 2001, "joy axis 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BindingLabel(c.keyboard, c.code), c.label) << c.code;
}

TEST(BindingLabel, AHostileKeyTextIsFilledInNotFormatted) {
    // printf directives, a second "%s" and a text far longer than any
    // buffer a label could have been formatted into.
    const std::string tail = " %s %n %99999999999d %x %%" + std::string(5000, 'Q');
    RegisterLocale("options-key", "%n%p" + std::string("%s") + tail);
    std::string expected = "%n%pa" + tail;
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(BindingLabel(true, SDLK_a), expected);

    const struct {
        const char* text;
        const char* value;
        const char* result;
    } cases[] = {{"", "x", ""}, {"%s", "x", "x"}, {"a%sb%s", "x", "axb%s"}, {"%", "x", "%"}, {"%%s", "x", "%x"},
                 {"no place", "x", "no place"}};
    for (const auto& c : cases)
        EXPECT_EQ(menu::PutIntoText(c.text, c.value), c.result) << c.text;
}

TEST_F(KBSelectionTest, TheDeviceChoiceIgnoresInputWhileTheScreenOpens) {
    KBSelection* screen = Open<KBSelection>();
    ASSERT_FALSE(HasFatalFailure());
    // Made for the controller until a device is chosen.
    EXPECT_EQ(screen->GetRows(), KBSelection::kJoystickRows);
    EXPECT_EQ(screen->GetLabel(0), "dpad 0");
    EXPECT_EQ(screen->GetLabel(4), "joy key 0");
    Press(SDLK_RIGHT, 1.0f);
    Press(SDLK_RIGHT, 0.9f);
    EXPECT_EQ(screen->GetCursor(), 0);
    Frame(0.2f);  // 2.0 has passed now
    Press(SDLK_RIGHT);
    EXPECT_EQ(screen->GetCursor(), 1);
    Press(SDLK_RIGHT);
    EXPECT_EQ(screen->GetCursor(), 0);
    Press(SDLK_DOWN);
    EXPECT_EQ(screen->GetCursor(), 2);
    Press(SDLK_LEFT);
    EXPECT_EQ(screen->GetCursor(), 1);
    Press(SDLK_UP);
    Press(SDLK_UP);
    EXPECT_EQ(screen->GetCursor(), 0);
    Press(SDLK_RETURN);
    EXPECT_TRUE(screen->IsKeyboardMode());
    EXPECT_EQ(screen->GetRows(), KBSelection::kKeyboardRows);
    EXPECT_EQ(screen->GetLabel(0), "up");
    EXPECT_EQ(screen->GetLabel(5), "x");
    // The back input leaves from the binding menu.
    Press(SDLK_x);
    EXPECT_TRUE(screen->finished);
}

TEST_F(KBSelectionTest, AKeyboardPassBindsInRowOrderRefusesDuplicatesAndIsAccepted) {
    KBSelection* screen = OpenFor(true);
    ASSERT_FALSE(HasFatalFailure());
    // Confirm on "rebind": the pass starts, and that confirm is not bound.
    Press(SDLK_RETURN);
    ASSERT_TRUE(screen->IsWaiting());
    EXPECT_EQ(screen->GetBindingIndex(), 0);
    TakePlayedSounds();

    Press(kNewKeys[0]);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:comboright.wav"});
    // The key just given to "up", and a key that always belongs to jump,
    // are refused for "down".
    for (SDL_Keycode refused : {kNewKeys[0], static_cast<SDL_Keycode>(SDLK_z)}) {
        const std::string out = tarn::test::CapturedStdout([&] { Press(refused); });
        EXPECT_NE(out.find("nan : " + std::to_string(refused)), std::string::npos) << out;
        EXPECT_EQ(screen->GetBindingIndex(), 1);
        EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:yay4.wav"});
    }
    for (int row = 1; row < KBSelection::kKeyboardRows; ++row)
        Press(kNewKeys[row]);
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_TRUE(screen->IsComplete());
    EXPECT_EQ(TakePlayedSounds(), (std::set<std::string>{"sound:comboright.wav", "sound:yay3.wav"}));
    for (int row = 0; row < KBSelection::kKeyboardRows; ++row) {
        EXPECT_EQ(GameSettings::GetInt(Format("kb_input%.2d", row + 1), -1), kNewKeys[row]) << row;
        EXPECT_EQ(FirstBinding(KBSelection::kActions[row].action, kDeviceKeyboard),
                  ControlBinding("keyboard", kNewKeys[row], 0));
    }
    // Pause and select keep theirs.
    EXPECT_EQ(GameSettings::GetInt("kb_input07", -1), SDLK_RETURN);

    // While the delay runs, nothing is taken; then the new jump accepts.
    Press(SDLK_q, 1.0f);
    EXPECT_TRUE(screen->IsComplete());
    AfterPass();
    const std::string log = tarn::test::CapturedStdout([&] { Press(SDLK_j); });
    EXPECT_NE(log.find("Input set! AAAAAAAAAAAAAAAAAAAAAAA"), std::string::npos) << log;
    EXPECT_FALSE(screen->IsComplete());
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_w);
    EXPECT_EQ(FirstBinding(kActionUp, kDeviceKeyboard), ControlBinding("keyboard", SDLK_w, 0));
    EXPECT_EQ(screen->LiveLabel(0), "w");
    // The new binding is in force.
    Press(SDLK_d);
    EXPECT_TRUE(Controls::IsPressed(kActionRight));
}

TEST_F(KBSelectionTest, AnyOtherInputThrowsTheCompletePassAwayAndEscapeCancelsOne) {
    KBSelection* screen = OpenFor(true);
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_RETURN);
    for (SDL_Keycode key : kNewKeys)
        Press(key);
    ASSERT_TRUE(screen->IsComplete());
    AfterPass();
    Press(SDLK_q);
    EXPECT_FALSE(screen->IsComplete());
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_UP);
    EXPECT_EQ(FirstBinding(kActionUp, kDeviceKeyboard), ControlBinding("keyboard", SDLK_UP, 0));
    EXPECT_EQ(screen->LiveLabel(0), "up");

    // Escape in the middle of a pass: the defaults, saved.
    Press(SDLK_RETURN);
    ASSERT_TRUE(screen->IsWaiting());
    Press(SDLK_w);
    Press(SDLK_s);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_FALSE(screen->finished);
    EXPECT_EQ(screen->GetBindingIndex(), 0);
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_UP);
    EXPECT_EQ(GameSettings::GetInt("kb_input02", -1), SDLK_DOWN);
    EXPECT_EQ(FirstBinding(kActionDown, kDeviceKeyboard), ControlBinding("keyboard", SDLK_DOWN, 0));

    // "Reset to defaults" and "close" from the menu.
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    EXPECT_FALSE(screen->finished);
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    EXPECT_TRUE(screen->finished);
}

// Closing the window in the middle of a pass: the screen leaves, and the
// pass ends as its cancel does, so no half of it is saved on the way out.
TEST_F(KBSelectionTest, AWindowCloseDuringAPassCancelsItAndLeaves) {
    KBSelection* screen = OpenFor(true);
    ASSERT_FALSE(HasFatalFailure());
    Press(SDLK_RETURN);
    ASSERT_TRUE(screen->IsWaiting());
    Press(SDLK_w);
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_w);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(screen->finished);
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_UP);
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetInt("kb_input01", -1), SDLK_UP);
    EXPECT_EQ(FirstBinding(kActionUp, kDeviceKeyboard), ControlBinding("keyboard", SDLK_UP, 0));
    InputManager::GetInstance().quitRequested = false;
}

TEST_F(KBSelectionTest, AControllerPassStoresAxesHatsAndButtons) {
    const SDL_JoystickID pad = AttachPad();
    ASSERT_NE(PadHandle(pad), nullptr);
    KBSelection* screen = OpenFor(false);
    ASSERT_FALSE(HasFatalFailure());
    // Jump on the controller starts the pass; it is not taken as the first
    // binding.
    PadButton(pad, 0);
    ASSERT_TRUE(screen->IsWaiting());
    EXPECT_EQ(screen->GetBindingIndex(), 0);
    PadAxis(pad, 0, -20000);  // joystick code 2001
    PadHat(pad, SDL_HAT_UP);  // 1000
    PadButton(pad, 3);
    // Button 3 is "left" now: refused for "right".
    TakePlayedSounds();
    PadButton(pad, 3);
    EXPECT_EQ(screen->GetBindingIndex(), 3);
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:yay4.wav"});
    for (int button : {0, 1, 2, 7})
        PadButton(pad, button);
    EXPECT_TRUE(screen->IsComplete());

    const struct {
        const char* method;
        int key;
    } stored[] = {{"joystick0-axis", 1},   {"joystick0-hat0", 0},   {"joystick0-button", 3},
                  {"joystick0-button", 0}, {"joystick0-button", 1}, {"joystick0-button", 2},
                  {"joystick0-button", 7}};
    for (int row = 0; row < KBSelection::kJoystickRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(GameSettings::GetString(Format("gp_method%.2d", row + 1), ""), stored[row].method);
        EXPECT_EQ(GameSettings::GetInt(Format("gp_key%.2d", row + 1), -1), stored[row].key);
    }
    // Select is never rebound here.
    EXPECT_EQ(GameSettings::GetInt("gp_key08", -1), 7);
    AfterPass();
    Press(SDLK_z);
    EXPECT_FALSE(screen->IsComplete());
    EXPECT_EQ(FirstBinding(kActionUp, kDeviceController), ControlBinding("joystick0-axis", 1, 0));
    EXPECT_EQ(screen->LiveLabel(0), "joy axis 1");
    EXPECT_EQ(screen->LiveLabel(1), "dpad 0");
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetString("gp_method02", ""), "joystick0-hat0");
}

TEST_F(KBSelectionTest, NoControllerNoPassAndALostControllerEndsOne) {
    KBSelection* screen = OpenFor(false);
    ASSERT_FALSE(HasFatalFailure());
    TakePlayedSounds();
    Press(SDLK_RETURN);
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_EQ(TakePlayedSounds(), std::set<std::string>{"sound:yay4.wav"});

    const SDL_JoystickID pad = AttachPad();
    Press(SDLK_RETURN);
    ASSERT_TRUE(screen->IsWaiting());
    PadButton(pad, 5);
    EXPECT_EQ(GameSettings::GetString("gp_method01", ""), "joystick0-button");
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == pad) {
            ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
        }
    }
    Frame();
    Frame();
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_EQ(screen->GetBindingIndex(), 0);
    ReloadSettings();
    EXPECT_EQ(GameSettings::GetString("gp_method01", ""), "joystick0-hat0");
    EXPECT_EQ(GameSettings::GetInt("gp_key01", -1), 0);
}
