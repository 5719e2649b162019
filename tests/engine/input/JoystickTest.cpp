/*
 * Checks how the input manager turns controller input into per-frame button states and slot
 * bookkeeping. Axis moves become two direction buttons per axis, governed by a dead zone and a
 * press threshold. Hat moves become directions per hat that show one frame after their event, and
 * buttons age from pressed to held to released to up like keys. The manager reports the frame's
 * pressed code, preferring the keyboard, and keeps up to kMaxJoysticks controllers in slots as
 * they are plugged in and pulled out. It rumbles through a table of replaceable haptic functions.
 * Every test runs on the InputTest fixture, one Frame per engine frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Haptics.h"
#include "engine/input/InputManager.h"
#include "tests/engine/input/InputTestSupport.h"

using tarn::test::InputTest;

namespace {
// The case table writes states as numbers, in the order the first case walks through: 3 pressed, 2
// held, 1 released, 0 up. Code 2000 is axis 0's positive direction, 2001 its negative, and -1
// means no press.
struct AxisStep {
    std::vector<int> values;  // axis events of one frame
    ButtonState positive;
    ButtonState negative;
    int pressedCode;  // the controller's last pressed code after the frame
};
}  // namespace

TEST_F(InputTest, AxisDirectionsFollowTheThresholds) {
    struct Case {
        const char* name;
        std::vector<AxisStep> steps;
    };
    // The direction index is twice the axis, plus one for the negative side. Above 10922 presses
    // the positive side, and values like -20000 press the negative. Within ±3000 both sides
    // release. Between the two zones, the side the value lies on is released and the other keeps
    // its state. Events within one frame apply in order, so a flick out and back reports released,
    // together with code 2000.
    const Case cases[] = {
        {"from rest past the threshold, held, back to 5000",
         {{{20000}, 3, 0, 2000}, {{}, 2, 0, -1}, {{21000}, 2, 0, -1}, {{5000}, 1, 0, -1}, {{}, 0, 0, -1}}},
        {"held right, then straight to -20000",
         {{{20000}, 3, 0, 2000}, {{}, 2, 0, -1}, {{-20000}, 1, 3, 2001}, {{}, 0, 2, -1}}},
        {"exactly 3000 is inside the dead zone and lets both go",
         {{{3000}, 0, 0, -1}, {{-20000}, 0, 3, 2001}, {{}, 0, 2, -1}, {{3000}, 0, 1, -1}}},
        {"exactly 10922 is not past the threshold", {{{10922}, 0, 0, -1}, {{10923}, 3, 0, 2000}, {{10922}, 1, 0, -1}}},
        {"between dead zone and threshold the other side is left alone",
         {{{-30000}, 0, 3, 2001}, {{}, 0, 2, -1}, {{5000}, 0, 2, -1}, {{0}, 0, 1, -1}}},
        {"full deflection both ways", {{{-32768}, 0, 3, 2001}, {{32767}, 3, 1, 2000}, {{}, 2, 0, -1}}},
        // A flick out and back within one frame must not leave the stick
        // held while it rests.
        {"out and back within one frame", {{{20000, 0}, 1, 0, 2000}, {{}, 0, 0, -1}}},
        {"back past the threshold after a release in the same frame",
         {{{20000}, 3, 0, 2000}, {{}, 2, 0, -1}, {{5000, 20000}, 3, 0, 2000}, {{}, 2, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a new controller with 2 axes, 4 buttons and no hats. The first Frame
        // opens it, and the detach and Frame at the end remove it before the next case.
        const SDL_JoystickID pad = AttachPad(2, 4, 0);
        Frame();
        ASSERT_NE(Handle(pad), nullptr);
        const JoystickRecord& record = *input.GetJoysticks().at(pad);
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const AxisStep& step = c.steps[s];
            for (int value : step.values)
                PushAxis(pad, 0, value);
            Frame();
            EXPECT_EQ(record.AxisDirectionState(0), step.positive) << "frame " << s;
            EXPECT_EQ(record.AxisDirectionState(1), step.negative) << "frame " << s;
            EXPECT_EQ(record.lastPressedCode, step.pressedCode) << "frame " << s;
            // Index 2 is axis 1's positive side.
            EXPECT_EQ(record.AxisDirectionState(2), kButtonUp);  // the other axis never moved
        }
        // The record keeps the raw last value of the axis.
        if (!c.steps.back().values.empty()) {
            EXPECT_EQ(record.axisValues[0], c.steps.back().values.back());
        }
        DetachPad(pad);
        Frame();
    }
}

TEST_F(InputTest, VirtualStickMovesReachTheRecord) {
    const SDL_JoystickID pad = AttachPad(2, 4, 0);
    Frame();
    // A virtual move reaches the record in the next Frame; axis 1's negative side is index 3,
    // reported as code 2003.
    SetAxis(pad, 1, -25000);
    Frame();
    const JoystickRecord& record = *input.GetJoysticks().at(pad);
    EXPECT_EQ(record.axisValues[1], -25000);
    EXPECT_EQ(record.AxisDirectionState(3), kButtonPressed);
    EXPECT_EQ(input.GetPressedKey(), 2003);
    Frame();
    EXPECT_EQ(record.AxisDirectionState(3), kButtonHeld);
    SetAxis(pad, 1, 0);
    Frame();
    EXPECT_EQ(record.AxisDirectionState(3), kButtonReleased);
}

TEST_F(InputTest, EventsForAnAxisOrHatTheControllerLacksAreIgnored) {
    const SDL_JoystickID pad = AttachPad(1, 2, 1);
    Frame();
    // Axis 5, hat 3 and an unknown instance id fall outside what was attached, so none of them
    // changes a state or the pressed code.
    PushAxis(pad, 5, 30000);
    PushHat(pad, 3, SDL_HAT_UP);
    PushAxis(pad + 100, 0, 30000);  // no such controller
    // The second Frame gives a hat direction the extra frame it needs to show;
    // AxisDirectionState(10) is axis 5's positive side.
    Frame();
    Frame();
    const JoystickRecord& record = *input.GetJoysticks().at(pad);
    EXPECT_EQ(record.AxisDirectionState(10), kButtonUp);
    EXPECT_EQ(record.HatDirectionState(3, 0), kButtonUp);
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonUp);
    EXPECT_EQ(input.GetPressedKey(), -1);
}

TEST_F(InputTest, HatDirectionsShowOneFrameAfterTheirEvent) {
    const SDL_JoystickID pad = AttachPad(0, 2, 2);
    Frame();
    const JoystickRecord& record = *input.GetJoysticks().at(pad);
    SetHat(pad, 0, SDL_HAT_UP);
    Frame();
    // The raw hat value is stored in the event's frame, but direction states follow one frame
    // later; hat 0 up is code 1000 and right is 1001.
    EXPECT_EQ(record.hats[0].value, SDL_HAT_UP);
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonUp);  // not yet
    EXPECT_EQ(input.GetPressedKey(), -1);
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonPressed);
    EXPECT_EQ(input.GetPressedKey(), 1000);
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonHeld);
    // Up to up-right: right is pressed, up stays held.
    SetHat(pad, 0, SDL_HAT_RIGHTUP);
    Frame();
    // Two frames again for the change to show; the direction that stays set is not pressed anew.
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonHeld);
    EXPECT_EQ(record.HatDirectionState(0, 1), kButtonPressed);
    EXPECT_EQ(input.GetPressedKey(), 1001);
    SetHat(pad, 0, SDL_HAT_CENTERED);
    // Centering also shows one frame late, so up is still held in the first frame, and both
    // directions release in the second.
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonHeld);
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonReleased);
    EXPECT_EQ(record.HatDirectionState(0, 1), kButtonReleased);
    Frame();
    EXPECT_EQ(record.HatDirectionState(0, 0), kButtonUp);
    // The second hat has its own directions.
    SetHat(pad, 1, SDL_HAT_LEFTDOWN);
    Frame();
    Frame();
    // Left-down sets directions 2 and 3 of hat 1 only.
    EXPECT_EQ(record.HatDirectionState(1, 2), kButtonPressed);
    EXPECT_EQ(record.HatDirectionState(1, 3), kButtonPressed);
    EXPECT_EQ(record.HatDirectionState(0, 2), kButtonUp);
}

TEST_F(InputTest, ControllerButtonsAgeLikeKeys) {
    const SDL_JoystickID pad = AttachPad(0, 8, 0);
    Frame();
    JoystickRecord& record = *input.GetJoysticks().at(pad);
    SetButton(pad, 6, true);
    // The pressed code of a controller button is its index.
    Frame();
    EXPECT_EQ(record.ButtonStateOf(6), kButtonPressed);
    EXPECT_EQ(input.GetPressedKey(), 6);
    // A held button no longer counts as this frame's press, so the code goes back to -1.
    Frame();
    EXPECT_EQ(record.ButtonStateOf(6), kButtonHeld);
    EXPECT_EQ(input.GetPressedKey(), -1);
    SetButton(pad, 6, false);
    Frame();
    EXPECT_EQ(record.ButtonStateOf(6), kButtonReleased);
    // Down and up within one frame: pressed in this frame, released in the next.
    PushButton(pad, 2, true);
    PushButton(pad, 2, false);
    // The down and up events share one frame. The button reports pressed, and the release waits
    // for the next Frame, which also clears lastPressedCode.
    Frame();
    EXPECT_EQ(record.ButtonStateOf(6), kButtonUp);
    EXPECT_EQ(record.ButtonStateOf(2), kButtonPressed);
    EXPECT_EQ(record.lastPressedCode, 2);
    Frame();
    EXPECT_EQ(record.ButtonStateOf(2), kButtonReleased);
    EXPECT_EQ(record.lastPressedCode, -1);
}

TEST_F(InputTest, PressedKeyPrefersTheKeyboard) {
    const SDL_JoystickID pad = AttachPad(0, 4, 0);
    Frame();
    SetButton(pad, 3, true);
    Key(SDLK_k, true);
    // With a key and a controller button down in the same frame, GetPressedKey returns the key,
    // while the record keeps its own code.
    Frame();
    EXPECT_EQ(input.GetPressedKey(), SDLK_k);
    EXPECT_EQ(input.GetJoysticks().at(pad)->lastPressedCode, 3);
}

TEST_F(InputTest, StartUpOpensEveryControllerOnceInDeviceOrder) {
    const SDL_JoystickID first = AttachPad(2, 6, 1);
    const SDL_JoystickID second = AttachPad(4, 10, 0);
    // SDL has queued an added-event for each of them.
    ASSERT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEADDED), 2);
    testing::internal::CaptureStdout();
    // OpenJoysticks opens every device in device order into slots 0, 1 and onward, and prints each
    // to stdout ending in \n.
    input.OpenJoysticks();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string name = SDL_JoystickNameForIndex(0);
    EXPECT_NE(out.find("Joystick 0 [" + name + "] has 6 B, 2 A, 1 H\n"), std::string::npos) << out;
    EXPECT_NE(out.find("] has 10 B, 4 A, 0 H\n"), std::string::npos) << out;
    EXPECT_EQ(Slots(), (std::vector<int>{first, second, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(input.GetJoystickCount(), 2);
    EXPECT_TRUE(input.joysticksChanged);
    EXPECT_EQ(input.GetJoystick(1)->lastPressedCode, -1);
    const JoystickRecord* before = input.GetJoystick(0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->numHats, 1);
    EXPECT_EQ(before->name, name);
    Frame();  // the queued added-events open nothing a second time
    EXPECT_EQ(input.GetJoysticks().size(), 2u);
    EXPECT_EQ(input.GetJoystick(0), before);
    EXPECT_EQ(Slots(), (std::vector<int>{first, second, -1, -1, -1, -1, -1, -1}));
    // The following Frame clears joysticksChanged.
    EXPECT_FALSE(input.joysticksChanged);
    EXPECT_EQ(input.GetPressedKey(), -1);
}

TEST_F(InputTest, PullingOutTheCurrentControllerFreesItsSlotForOneFrame) {
    // Controllers plugged in after start-up are opened from their added-events during Frame, and
    // they do not raise joysticksChanged.
    input.OpenJoysticks();
    Frame();
    const SDL_JoystickID a = AttachPad();
    const SDL_JoystickID b = AttachPad();
    Frame();
    EXPECT_EQ(Slots(), (std::vector<int>{a, b, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(input.joysticksChanged);
    // A new controller reports no press in the frame it arrives.
    EXPECT_EQ(input.GetPressedKey(), -1);
    DetachPad(a);
    // Removing the controller in slot 0 empties that slot and drops its record, and it raises
    // joysticksChanged for that frame only; b keeps slot 1.
    Frame();
    EXPECT_EQ(Slots(), (std::vector<int>{-1, b, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(input.joysticksChanged);
    EXPECT_EQ(input.GetJoystick(0), nullptr);
    EXPECT_EQ(input.GetJoysticks().count(a), 0u);
    EXPECT_EQ(input.GetJoystickCount(), 1);
    // The pulled-out controller's handle was let go.
    EXPECT_EQ(SDL_JoystickFromInstanceID(a), nullptr);
    Frame();
    EXPECT_FALSE(input.joysticksChanged);
    const SDL_JoystickID c = AttachPad();
    // The next controller fills the lowest free slot.
    Frame();
    EXPECT_EQ(Slots(), (std::vector<int>{c, b, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(input.joysticksChanged);
    EXPECT_EQ(input.GetJoystickCount(), 2);
}

TEST_F(InputTest, ANinthControllerIsTrackedWithoutASlot) {
    std::vector<int> ids;
    // Nine controllers for eight slots: the ninth is opened and kept in the map but has no slot.
    for (int i = 0; i < 9; ++i)
        ids.push_back(AttachPad(0, 2, 0));
    input.OpenJoysticks();
    Frame();
    EXPECT_EQ(input.GetJoysticks().size(), 9u);
    EXPECT_EQ(Slots(), std::vector<int>(ids.begin(), ids.begin() + 8));
    // Its buttons still count as this frame's input.
    SetButton(ids[8], 1, true);
    Frame();
    EXPECT_EQ(input.GetPressedKey(), 1);
    // A freed slot goes to the next controller plugged in, not the ninth.
    DetachPad(ids[3]);
    Frame();
    const SDL_JoystickID tenth = AttachPad(0, 2, 0);
    Frame();
    EXPECT_EQ(input.GetJoystickSlot(3), tenth);
    EXPECT_EQ(input.GetJoysticks().count(ids[8]), 1u);
    for (int slot = 0; slot < InputManager::kMaxJoysticks; ++slot)
        EXPECT_NE(input.GetJoystickSlot(slot), ids[8]);
    // Slot numbers outside 0 to kMaxJoysticks - 1 give -1 and a null record.
    EXPECT_EQ(input.GetJoystickSlot(8), -1);
    EXPECT_EQ(input.GetJoystick(-1), nullptr);
}

TEST_F(InputTest, ControllersPluggedInWithinOneFrameAreAllOpened) {
    input.OpenJoysticks();
    const SDL_JoystickID a = AttachPad();
    const SDL_JoystickID b = AttachPad();
    const SDL_JoystickID c = AttachPad();
    DetachPad(a);  // its added-event still names device index 0
    // Only b and c are open after the frame, in slots 0 and 1.
    Frame();
    EXPECT_EQ(input.GetJoysticks().size(), 2u);
    EXPECT_EQ(Slots(), (std::vector<int>{b, c, -1, -1, -1, -1, -1, -1}));
}

TEST_F(InputTest, RemovalOfAnUnknownControllerStillFlagsTheChange) {
    input.OpenJoysticks();
    Frame();
    SDL_Event removed{};
    removed.type = SDL_JOYDEVICEREMOVED;
    removed.jdevice.which = 4242;
    // No controller has id 4242, yet the removal still raises joysticksChanged.
    Push(removed);
    Frame();
    EXPECT_TRUE(input.joysticksChanged);
}

TEST_F(InputTest, ShutDownClosesEveryController) {
    const SDL_JoystickID a = AttachPad();
    input.OpenJoysticks();
    Key(SDLK_p, true);
    Frame();
    // Closing releases every handle and record and also empties the key table, so the held key
    // reads as up.
    input.CloseJoysticks();
    EXPECT_TRUE(input.GetJoysticks().empty());
    EXPECT_EQ(input.GetJoystick(0), nullptr);
    EXPECT_EQ(SDL_JoystickFromInstanceID(a), nullptr);
    EXPECT_EQ(input.GetKeyState(SDLK_p), kButtonUp);  // the key table was emptied
}

namespace {
// Stands in for SDL's haptic calls and records what reaches them.
struct FakeHaptics {
    // Captureless lambdas cannot hold state, so the fakes keep it in static inline members shared
    // by every test.
    static inline bool rumbleSupported = true;
    static inline std::vector<std::string> calls;
    static inline SDL_Haptic* played = nullptr;
    static inline float strength = 0.0f;
    static inline Uint32 length = 0;

    static void Install(bool canRumble = true) {
        rumbleSupported = canRumble;
        calls.clear();
        // The five functions, in order: open a haptic device for a joystick, report rumble
        // support, initialize rumble, play it with a strength and a length in milliseconds, and
        // close the device.
        tarn::input::Haptics() = {
            [](SDL_Joystick* joystick) {
                calls.push_back("open");
                return reinterpret_cast<SDL_Haptic*>(joystick);  // one stand-in per device, never dereferenced
            },
            [](SDL_Haptic*) { return rumbleSupported ? int(SDL_TRUE) : int(SDL_FALSE); },
            [](SDL_Haptic*) {
                calls.push_back("init");
                return 0;
            },
            [](SDL_Haptic* haptic, float s, Uint32 ms) {
                calls.push_back("play");
                played = haptic;
                strength = s;
                length = ms;
                return 0;
            },
            [](SDL_Haptic*) { calls.push_back("close"); },
        };
    }
};
}  // namespace

TEST_F(InputTest, RumblePlaysOnTheCurrentController) {
    FakeHaptics::Install();
    const SDL_JoystickID a = AttachPad();
    const SDL_JoystickID b = AttachPad();
    input.OpenJoysticks();
    // Opening asks for a haptic device and initializes rumble once per controller.
    EXPECT_EQ(FakeHaptics::calls, (std::vector<std::string>{"open", "init", "open", "init"}));
    input.Rumble(0.75f, 300);
    // The fake open returns the joystick pointer itself, so comparing with a's handle shows that
    // the rumble went to the controller in slot 0.
    EXPECT_EQ(FakeHaptics::played, reinterpret_cast<SDL_Haptic*>(Handle(a)));
    EXPECT_EQ(FakeHaptics::strength, 0.75f);
    EXPECT_EQ(FakeHaptics::length, 300u);
    // Without a current controller nothing plays.
    DetachPad(a);
    Frame();
    FakeHaptics::calls.clear();
    // b is still open in slot 1, yet nothing plays while slot 0 is empty.
    input.Rumble(1.0f, 100);
    EXPECT_TRUE(FakeHaptics::calls.empty());
    EXPECT_NE(Handle(b), nullptr);
    input.CloseJoysticks();
    // Only b's haptic device is closed here.
    EXPECT_EQ(FakeHaptics::calls, (std::vector<std::string>{"close"}));
    tarn::input::ResetHaptics();
}

TEST_F(InputTest, ADeviceThatCannotRumbleKeepsNoHapticDevice) {
    FakeHaptics::Install(false);
    AttachPad();
    input.OpenJoysticks();
    // A device without rumble support is closed right after opening and never initialized, so its
    // record keeps no haptic device.
    EXPECT_EQ(FakeHaptics::calls, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(input.GetJoystick(0)->haptic, nullptr);
    FakeHaptics::calls.clear();
    input.Rumble(0.5f, 200);
    EXPECT_TRUE(FakeHaptics::calls.empty());
    tarn::input::ResetHaptics();
}

TEST_F(InputTest, WithoutControllersOnlyKeysArePressedAndRumbleDoesNothing) {
    // With nothing attached, only the keyboard press counts, and only for one frame.
    input.OpenJoysticks();
    EXPECT_EQ(input.GetJoystickCount(), 0);
    Key(SDLK_m, true);
    Frame();
    EXPECT_EQ(input.GetPressedKey(), SDLK_m);
    Frame();
    EXPECT_EQ(input.GetPressedKey(), -1);
    input.Rumble(1.0f, 1000);  // real SDL calls: nothing to play on
    EXPECT_EQ(input.GetJoystick(0), nullptr);
}
