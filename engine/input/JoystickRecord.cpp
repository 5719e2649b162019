/*
 * Tracks one SDL joystick's inputs as per-frame button states. Open fills the record and sizes the
 * state vectors from the device's counts. During a frame, OnAxisMotion and OnButton update states
 * directly, while OnHatMotion only stores the hat's value. Age, called once per frame, advances
 * every state and turns the stored hat values into hat direction states. lastPressedCode holds the
 * joystick code of the latest press since the last Age.
 */
#include "engine/input/JoystickRecord.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Haptics.h"

using tarn::input::Haptics;

std::unique_ptr<JoystickRecord> JoystickRecord::Open(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick)
        return nullptr;
    std::unique_ptr<JoystickRecord> record(new JoystickRecord());
    record->joystick = joystick;
    record->instanceId = SDL_JoystickInstanceID(joystick);
    record->guid = SDL_JoystickGetGUID(joystick);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    record->name = name ? name : "";
    // SDL reports a negative count on failure; clamping to 0 leaves the matching vectors empty.
    record->numAxes = std::max(SDL_JoystickNumAxes(joystick), 0);
    record->numButtons = std::max(SDL_JoystickNumButtons(joystick), 0);
    record->numHats = std::max(SDL_JoystickNumHats(joystick), 0);
    record->axisValues.assign(record->numAxes, 0);
    // Two states per axis, so axisStates.size() is always 2 * numAxes, the bound
    // AxisDirectionState checks.
    record->axisStates.assign(2 * record->numAxes, kButtonUp);
    record->hats.assign(record->numHats, JoystickHat{});
    // The haptic handle is kept, and rumble initialised, only when rumble is reported supported;
    // otherwise it is closed and left null.
    record->haptic = Haptics().openFromJoystick(joystick);
    if (record->haptic) {
        if (Haptics().rumbleSupported(record->haptic) == SDL_TRUE) {
            Haptics().rumbleInit(record->haptic);
        } else {
            Haptics().close(record->haptic);
            record->haptic = nullptr;
        }
    }
    return record;
}

// A controller that was pulled out is closed too: SDL keeps a detached
// joystick's handle until its last user closes it.
JoystickRecord::~JoystickRecord() {
    if (haptic)
        Haptics().close(haptic);
    if (joystick)
        SDL_JoystickClose(joystick);
}

void JoystickRecord::Age() {
    // Each frame starts with no press; only presses found later in the hat loop or in the next
    // event handlers set it.
    lastPressedCode = -1;
    for (auto& [button, state] : buttons)
        AgeButtonState(state);
    // After aging, buttonsLetGo is applied to the button map, reaching each button's state by its
    // number; the second callback does nothing.
    buttonsLetGo.Apply([this](int button) -> ButtonState& { return buttons[button]; }, [](int) {});
    for (ButtonState& state : axisStates)
        AgeButtonState(state);
    for (JoystickHat& hat : hats) {
        for (int d = 0; d < kHatDirections; ++d) {
            ButtonState& state = hat.directions[d];
            AgeButtonState(state);
            // Bit d of the stored value stands for direction d: a value of 3 (up and right)
            // presses directions 0 and 1 unless they are already held, and the later one leaves
            // lastPressedCode at 1001.
            if ((hat.value & (1 << d)) != 0) {
                if (state != kButtonHeld) {
                    state = kButtonPressed;
                    lastPressedCode = kHatCodeBase + d;
                }
            } else if (state != kButtonUp) {
                state = kButtonReleased;
            }
        }
    }
}

void JoystickRecord::OnAxisMotion(int axis, int value) {
    if (axis < 0 || axis >= numAxes)
        return;
    axisValues[axis] = value;
    // toward is the direction the stick now leans and other is its opposite: axis 1 at -20000
    // gives toward 3 and other 2, and being past the threshold presses direction 3 with code 2003.
    const int toward = 2 * axis + (value < 0 ? 1 : 0);
    const int other = 2 * axis + (value < 0 ? 0 : 1);
    const int magnitude = std::abs(value);
    // A direction let go reads Released even when it was pressed earlier in
    // this same frame, as keys and buttons do; otherwise a quick flick would
    // leave it held with the stick at rest.
    auto release = [this](int direction) {
        if (IsHeldOrPressed(axisStates[direction]))
            axisStates[direction] = kButtonReleased;
    };
    if (magnitude <= kAxisDeadZone) {
        release(toward);
        release(other);
    } else if (static_cast<float>(magnitude) <= kAxisThreshold) {
        release(toward);
    } else {
        // Pushed past the threshold again after a release in this frame, it
        // is pressed again, as a key would be.
        if (!IsHeldOrPressed(axisStates[toward])) {
            axisStates[toward] = kButtonPressed;
            lastPressedCode = kAxisCodeBase + toward;
        }
        release(other);
    }
}

void JoystickRecord::OnHatMotion(int hat, int value) {
    if (hat >= 0 && hat < numHats)
        hats[hat].value = value;
}

void JoystickRecord::OnButton(int button, bool pressed) {
    ButtonState& state = buttons[button];
    // Only a press that PressButtonState accepts records the code and is passed to buttonsLetGo; a
    // release is handed to buttonsLetGo along with the button's current state.
    if (pressed && PressButtonState(state)) {
        lastPressedCode = button;
        buttonsLetGo.Press(button);
    } else if (!pressed) {
        buttonsLetGo.Release(button, state);
    }
}

ButtonState JoystickRecord::AxisDirectionState(int direction) const {
    if (direction < 0 || direction >= static_cast<int>(axisStates.size()))
        return kButtonUp;
    return axisStates[direction];
}

ButtonState JoystickRecord::HatDirectionState(int hat, int direction) const {
    if (hat < 0 || hat >= numHats || direction < 0 || direction >= kHatDirections)
        return kButtonUp;
    return hats[hat].directions[direction];
}
