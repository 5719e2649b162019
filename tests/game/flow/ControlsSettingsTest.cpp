// The controls keep their bindings in the game's settings file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "game/flow/GameSettings.h"
#include "tests/engine/input/InputTestSupport.h"

using tarn::test::InputTest;

namespace {

// Each test starts with empty settings and an empty control map, so no bindings carry over between
// tests.
class ControlsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        GameSettings::Clear();
        Controls::Clear();
    }
    // Presses a key for one frame and leaves it held.
    void Hold(SDL_Keycode key) {
        Key(key, true);
        Frame();
    }
    void Let(SDL_Keycode key) {
        Key(key, false);
        Frame();
    }
};

}  // namespace

// Only "keyboard" (or an empty descriptor) and "joystick0-" followed by button, axis or hat0 are
// understood. Anything else, including "joystick1", "Keyboard" and "hat1", gives no device and
// code -1. The code given (77) is kept only when parsing succeeds.
TEST(ControlBinding, DescriptorsNameDeviceAndKind) {
    struct Case {
        const char* descriptor;
        int device, kind, code;
    };
    const Case cases[] = {
        {"keyboard", kDeviceKeyboard, kKindButton, 77},      {"", kDeviceKeyboard, kKindButton, 77},
        {"joystick0-button", kDeviceController, kKindButton, 77}, {"joystick0-axis", kDeviceController, kKindAxis, 77},
        {"joystick0-hat0", kDeviceController, kKindHat, 77}, {"joystick1-button", kDeviceNone, kKindButton, -1},
        {"Keyboard", kDeviceNone, kKindButton, -1},          {"joystick0-hat1", kDeviceNone, kKindButton, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        const ControlBinding binding(c.descriptor, 77, 0);
        EXPECT_EQ(binding.device, c.device);
        EXPECT_EQ(binding.kind, c.kind);
        EXPECT_EQ(binding.code, c.code);
        EXPECT_EQ(binding.joystick, 0);
    }
}

// The defaults store action A's key in slot 05 and a hat method in controller slot 01. IsPressed
// holds for the first held frame only, while IsDown stays true.
TEST_F(ControlsTest, DefaultsHoldActionAThroughTheSettingAndTheFixedKey) {
    EXPECT_TRUE(Controls::ResetToDefaults());
    EXPECT_EQ(GameSettings::GetInt("kb_input05", -1), SDLK_z);
    EXPECT_EQ(GameSettings::GetString("gp_method01", ""), "joystick0-hat0");
    Hold(SDLK_z);
    EXPECT_TRUE(Controls::IsDown(kActionA));
    EXPECT_TRUE(Controls::IsPressed(kActionA));
    EXPECT_FALSE(Controls::IsDown(kActionX));
    Frame();
    EXPECT_TRUE(Controls::IsDown(kActionA));
    EXPECT_FALSE(Controls::IsPressed(kActionA));
    // Without its configured keyboard binding, the fixed key still works.
    Controls::RemoveDeviceBindings(kDeviceKeyboard);
    EXPECT_TRUE(Controls::IsDown(kActionA));
    // And a map with only the configured binding works as well.
    ControlMap configuredOnly;
    configuredOnly.AddBinding(kActionA, ControlBinding("keyboard", SDLK_z, 0));
    EXPECT_TRUE(configuredOnly.IsDown(kActionA));
    Let(SDLK_z);
    EXPECT_FALSE(Controls::IsDown(kActionA));
    EXPECT_FALSE(configuredOnly.IsDown(kActionA));
}

TEST_F(ControlsTest, ResetToDefaultsWritesTheSettingsFile) {
    EXPECT_TRUE(Controls::ResetToDefaults());
    GameSettings::Clear();
    ASSERT_TRUE(GameSettings::Load());
    for (int slot = 1; slot <= 10; ++slot) {
        char key[16];
        // The slot is padded to two digits, so slot 5 gives kb_input05.
        std::snprintf(key, sizeof key, "kb_input%.2d", slot);
        EXPECT_TRUE(GameSettings::Exists(key)) << key;
    }
    // Slot 09 stores 1337, and the controller slots store methods and codes; all of these are read
    // back from the written file.
    EXPECT_EQ(GameSettings::GetInt("kb_input09", -1), 1337);
    EXPECT_EQ(GameSettings::GetString("gp_method10", ""), "joystick0-button");
    EXPECT_EQ(GameSettings::GetInt("gp_key10", -1), 5);
    EXPECT_EQ(GameSettings::GetInt("gp_key03", -1), 3);
}

// Slot 01 is rebound to w after the keyboard defaults. Pressing either the up arrow or w still
// presses Up, the arrow through the fixed key.
TEST_F(ControlsTest, ReboundUpKeepsTheArrowThroughTheFixedKey) {
    Controls::SetKeyboardDefaults();
    GameSettings::SetInt("kb_input01", SDLK_w);
    ASSERT_TRUE(Controls::LoadFromSettings(true));
    EXPECT_FALSE(Controls::IsCodeBound(SDLK_UP, kDeviceKeyboard, kActionUp));
    EXPECT_TRUE(Controls::IsCodeBound(SDLK_UP, kDeviceKeyboard, kActionDown));
    EXPECT_TRUE(Controls::IsCodeBound(SDLK_w, kDeviceKeyboard, kActionUp));
    EXPECT_FALSE(Controls::IsCodeBound(SDLK_q, kDeviceKeyboard, kActionDown));
    // The same code asked of the controller is not bound; codes are matched per device.
    EXPECT_FALSE(Controls::IsCodeBound(SDLK_w, kDeviceController, kActionDown));
    Hold(SDLK_UP);
    EXPECT_TRUE(Controls::IsPressed(kActionUp));
    Let(SDLK_UP);
    Hold(SDLK_w);
    EXPECT_TRUE(Controls::IsPressed(kActionUp));
    EXPECT_TRUE(Controls::IsDown(kActionUp));
}

// On a controller, the stored codes carry the kind: a hat code is offset by 1000 (2 gives 1002)
// and an axis code by 2000 (3 gives 2003). A button code is used as it is, so a code of the wrong
// kind never matches.
TEST_F(ControlsTest, ControllerCodesMatchTheInputManagersJoystickCodes) {
    ControlMap map;
    map.AddBinding(kActionUp, ControlBinding("joystick0-hat0", 2, 0));
    map.AddBinding(kActionLeft, ControlBinding("joystick0-axis", 3, 0));
    map.AddBinding(kActionB, ControlBinding("joystick0-button", 4, 0));
    const struct {
        int code;
        bool bound;
    } cases[] = {{1002, true}, {2, false}, {2003, true}, {3, false}, {4, true}, {1004, false}, {2004, false}};
    for (const auto& c : cases)
        EXPECT_EQ(map.IsCodeBound(c.code, kDeviceController, kActionA), c.bound) << c.code;
    EXPECT_FALSE(map.IsCodeBound(1002, kDeviceKeyboard, kActionA));
}

// A forced action reads pressed at once, even without a binding. It reads down only if it has one.
TEST_F(ControlsTest, ForcedActionPressesThenHoldsUntilItsTimeRunsOut) {
    ControlMap map;
    map.AddBinding(kActionRight, ControlBinding("keyboard", SDLK_RIGHT, 0));
    map.ForceAction(kActionRight, 2.0f);
    map.ForceAction(kActionB, 2.0f);  // an action with no binding
    EXPECT_TRUE(map.IsPressed(kActionRight));
    EXPECT_TRUE(map.IsDown(kActionRight));
    EXPECT_TRUE(map.IsPressed(kActionB));
    EXPECT_FALSE(map.IsDown(kActionB));
    int heldFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Each step ages the forced time by 0.2. The press shows only before the first update.
        map.UpdateForced(0.2f);
        EXPECT_FALSE(map.IsPressed(kActionRight));
        if (map.IsDown(kActionRight))
            ++heldFrames;
    }
    // 2.0 in steps of 0.2: in force while above 0, nine steps and a bit of
    // float rounding either way.
    EXPECT_GE(heldFrames, 9);
    EXPECT_LE(heldFrames, 10);
    EXPECT_FALSE(map.IsDown(kActionRight));
    EXPECT_LE(map.GetForced().at(kActionRight).time, 0.0f);
    // Thirty steps of 0.2 would reach -4, but the time stays above -0.3, so it stops ageing once
    // out of force.
    EXPECT_GT(map.GetForced().at(kActionRight).time, -0.3f);  // ageing stops once out of force
    map.ClearForced();
    EXPECT_TRUE(map.GetForced().empty());
}

// While a force is live, IsDown takes the forced hold. IsPressed still asks the binding, whose key
// was just pressed.
TEST_F(ControlsTest, ForcedStateStandsInForTheBindings) {
    ControlMap map;
    map.AddBinding(kActionDown, ControlBinding("keyboard", SDLK_s, 0));
    map.ForceAction(kActionDown, 1.0f);
    map.UpdateForced(0.1f);
    Hold(SDLK_s);
    // The binding is pressed, but the forced state (held) stands in for it.
    EXPECT_TRUE(map.IsDown(kActionDown));
    EXPECT_TRUE(map.IsPressed(kActionDown));  // pressed is asked of every binding directly
    // Clear removes both the forced states and the bindings, so the held key no longer counts.
    map.Clear();
    EXPECT_TRUE(map.GetForced().empty());
    EXPECT_FALSE(map.IsDown(kActionDown));
}

// Slot 05 is left unset. Loading stops there, after binding slots 01 to 04 (Up to Right), and
// installs no fixed keys. It writes the missing slot back as -1 and fails.
TEST_F(ControlsTest, AMissingKeyboardEntryStopsTheLoad) {
    for (int slot : {1, 2, 3, 4, 6, 7, 8, 9, 10}) {
        char key[16];
        std::snprintf(key, sizeof key, "kb_input%.2d", slot);
        GameSettings::SetInt(key, 'a' + slot);
    }
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Controls::LoadFromSettings(true));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "Loading inputs from keyboard\n"
              "AAAAAAAAAAAAAAAAAAAAAAAA failed to get kb_input05 as -1\n");
    const auto& bindings = Controls::GetMap().GetBindings();
    EXPECT_EQ(bindings.size(), 4u);
    EXPECT_EQ(bindings.at(kActionUp).front().code, 'a' + 1);
    EXPECT_EQ(bindings.at(kActionRight).front().code, 'a' + 4);
    EXPECT_TRUE(Controls::GetMap().GetFixed().empty());
    // The missing entry is now in the settings as -1.
    EXPECT_EQ(GameSettings::Ints().at("kb_input05"), -1);
}

// A full keyboard load gives Up its arrow plus the two 1337 entries of the spare slots, and gives
// B no keyboard binding. It installs eight fixed keys for actions 0 to 7 in the order listed.
TEST_F(ControlsTest, KeyboardLoadAddsSpareSlotsToUpAndInstallsTheFixedKeys) {
    Controls::SetKeyboardDefaults();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Controls::LoadFromSettings(true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading inputs from keyboard\nInputs have been loaded.\n");
    const ControlMap& map = Controls::GetMap();
    EXPECT_EQ(map.GetBindings().at(kActionUp),
              (std::vector<ControlBinding>{ControlBinding("keyboard", SDLK_UP, 0), ControlBinding("keyboard", 1337, 0),
                                           ControlBinding("keyboard", 1337, 0)}));
    EXPECT_EQ(map.GetBindings().count(kActionB), 0u);
    const SDL_Keycode fixedKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_z, SDLK_x, SDLK_RETURN, SDLK_ESCAPE};
    ASSERT_EQ(map.GetFixed().size(), 8u);
    for (int action = 0; action < 8; ++action)
        EXPECT_EQ(map.GetFixed().at(action), ControlBinding("keyboard", fixedKeys[action], 0)) << action;
}

// A controller load takes each slot's method and code as they are. A code without a method becomes
// a keyboard binding, and a method without a code gets -1. An unknown method gives no device.
// Slots 09 and 10 both feed B. The missing slot 05 is written back as -1 and an empty text, yet
// the load succeeds.
TEST_F(ControlsTest, ControllerEntriesAreUsedAsTheyRead) {
    GameSettings::SetString("gp_method01", "joystick0-hat0");
    GameSettings::SetInt("gp_key01", 2);
    GameSettings::SetInt("gp_key02", 75);  // no method: a keyboard binding of that code
    GameSettings::SetString("gp_method03", "joystick0-axis");  // no code
    GameSettings::SetString("gp_method04", "mouse");
    GameSettings::SetInt("gp_key04", 3);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Controls::LoadFromSettings(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading inputs from joystick\nInputs have been loaded.\n");
    const auto& bindings = Controls::GetMap().GetBindings();
    EXPECT_EQ(bindings.at(kActionUp).front(), ControlBinding("joystick0-hat0", 2, 0));
    EXPECT_EQ(bindings.at(kActionDown).front(), ControlBinding("keyboard", 75, 0));
    EXPECT_EQ(bindings.at(kActionLeft).front(), ControlBinding("joystick0-axis", -1, 0));
    EXPECT_EQ(bindings.at(kActionRight).front().device, kDeviceNone);
    EXPECT_EQ(bindings.at(kActionB).size(), 2u);  // slots 09 and 10
    EXPECT_EQ(GameSettings::Ints().at("gp_key05"), -1);
    EXPECT_EQ(GameSettings::Texts().at("gp_method05"), "");
    EXPECT_TRUE(Controls::GetMap().GetFixed().empty());
}

// The third AttachPad argument is the hat count, which the hatless second pad shows. With the hat
// down, axis 0 at -20000 and button 3 held, the cases read back as pressed, held or up. A free,
// missing or negative slot, or an unknown descriptor, reads -1.
TEST_F(ControlsTest, ControllerBindingStates) {
    const SDL_JoystickID pad = AttachPad(2, 8, 1);
    const SDL_JoystickID hatless = AttachPad(2, 8, 0);
    input.OpenJoysticks();
    Frame();
    ASSERT_EQ(input.GetJoystickSlot(0), pad);
    SetHat(pad, 0, SDL_HAT_DOWN);
    SetAxis(pad, 0, -20000);
    SetButton(pad, 3, true);
    Frame();
    // The hat state is seen only on the second frame after it is set.
    Frame();  // hats show one frame late
    struct Case {
        ControlBinding binding;
        int state;
    };
    const Case cases[] = {
        {ControlBinding("joystick0-hat0", 2, 0), kButtonPressed},
        {ControlBinding("joystick0-hat0", 0, 0), kButtonUp},
        // A missing code (-1) or one past the four directions reads up.
        {ControlBinding("joystick0-hat0", -1, 0), kButtonUp},
        {ControlBinding("joystick0-hat0", 4, 0), kButtonUp},
        {ControlBinding("joystick0-hat0", 1000, 0), kButtonUp},
        {ControlBinding("joystick0-hat0", INT_MIN, 0), kButtonUp},
        {ControlBinding("joystick0-axis", 1, 0), kButtonHeld},
        {ControlBinding("joystick0-axis", 0, 0), kButtonUp},
        {ControlBinding("joystick0-axis", -1, 0), kButtonUp},
        {ControlBinding("joystick0-axis", 4, 0), kButtonUp},
        {ControlBinding("joystick0-button", 3, 0), kButtonHeld},
        {ControlBinding("joystick0-button", 4, 0), kButtonUp},
        {ControlBinding("joystick0-button", -1, 0), kButtonUp},
        // The joystick number picks the slot (and the hat).
        {ControlBinding("joystick0-button", 3, 1), kButtonUp},
        {ControlBinding("joystick0-hat0", 2, 1), kButtonUp},  // the second pad has no hat
        {ControlBinding("joystick0-button", 3, 2), -1},        // free slot
        {ControlBinding("joystick0-button", 3, 8), -1},        // no such slot
        {ControlBinding("joystick0-button", 3, -1), -1},
        {ControlBinding("joystick7", 3, 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.binding.kind << " code " << c.binding.code << " slot "
                                        << c.binding.joystick);
        EXPECT_EQ(Controls::GetBindingState(c.binding), c.state);
    }
    // A controller without hats reads its hat bindings as up.
    DetachPad(pad);
    Frame();
    EXPECT_EQ(input.GetJoystickSlot(1), hatless);
    EXPECT_EQ(Controls::GetBindingState(ControlBinding("joystick0-hat0", 2, 0)), -1);  // slot 0 is free now
    EXPECT_EQ(Controls::GetBindingState(ControlBinding("joystick0-hat0", 0, 1)), kButtonUp);
}

// With the defaults, shoulder buttons 4 and 5 each press B alone, and a left on the hat presses
// Left.
TEST_F(ControlsTest, BothShoulderButtonsTriggerB) {
    const SDL_JoystickID pad = AttachPad(2, 8, 1);
    input.OpenJoysticks();
    Frame();
    ASSERT_TRUE(Controls::ResetToDefaults());
    for (int button : {4, 5}) {
        SCOPED_TRACE(button);
        SetButton(pad, button, true);
        Frame();
        EXPECT_TRUE(Controls::IsPressed(kActionB));
        EXPECT_TRUE(Controls::IsDown(kActionB));
        EXPECT_FALSE(Controls::IsDown(kActionA));
        SetButton(pad, button, false);
        Frame();
        EXPECT_FALSE(Controls::IsDown(kActionB));
    }
    // The hat's default directions.
    SetHat(pad, 0, SDL_HAT_LEFT);
    Frame();
    Frame();
    EXPECT_TRUE(Controls::IsPressed(kActionLeft));
    EXPECT_FALSE(Controls::IsDown(kActionRight));
}

// A binding to a detached pad reads neither pressed nor down, even though its button was held.
TEST_F(ControlsTest, ABindingOfAGoneControllerNeverCounts) {
    const SDL_JoystickID pad = AttachPad(2, 8, 1);
    input.OpenJoysticks();
    Frame();
    ControlMap map;
    map.AddBinding(kActionA, ControlBinding("joystick0-button", 0, 0));
    SetButton(pad, 0, true);
    Frame();
    EXPECT_TRUE(map.IsPressed(kActionA));
    DetachPad(pad);
    Frame();
    EXPECT_FALSE(map.IsPressed(kActionA));
    EXPECT_FALSE(map.IsDown(kActionA));
}

// IsUp is true while any binding is up. IsReleased is true only on the frame a binding is let go.
// A live force makes IsUp false. An action with no binding is neither up nor released. A force of
// 0 time counts as expired, and after Clear, with no binding left, IsUp is false.
TEST_F(ControlsTest, UpAndReleasedAskEveryBindingAndTheForcedStateStandsIn) {
    ControlMap map;
    map.AddBinding(kActionDown, ControlBinding("keyboard", SDLK_s, 0));
    map.AddBinding(kActionDown, ControlBinding("keyboard", SDLK_d, 0));
    Frame();
    EXPECT_TRUE(map.IsUp(kActionDown));
    EXPECT_FALSE(map.IsReleased(kActionDown));
    // One of two bindings held: the other is still up.
    Hold(SDLK_s);
    EXPECT_TRUE(map.IsUp(kActionDown));
    Hold(SDLK_d);
    EXPECT_FALSE(map.IsUp(kActionDown));
    EXPECT_FALSE(map.IsReleased(kActionDown));
    Let(SDLK_d);
    EXPECT_TRUE(map.IsReleased(kActionDown));
    EXPECT_TRUE(map.IsUp(kActionDown));
    EXPECT_FALSE(map.IsPressed(kActionDown));
    Frame();
    EXPECT_FALSE(map.IsReleased(kActionDown));
    EXPECT_TRUE(map.IsUp(kActionDown));
    Let(SDLK_s);
    // A forced press stands in for every binding; without a binding an
    // action is neither up nor released.
    map.ForceAction(kActionDown, 1.0f);
    EXPECT_FALSE(map.IsUp(kActionDown));
    map.ForceAction(kActionB, 1.0f);
    EXPECT_FALSE(map.IsUp(kActionB));
    EXPECT_FALSE(map.IsReleased(kActionB));
    map.ForceAction(kActionDown, 0.0f);
    EXPECT_TRUE(map.IsUp(kActionDown));
    map.Clear();
    EXPECT_FALSE(map.IsUp(kActionDown));
}
