#pragma once

// The state of one key, mouse button, controller button, axis direction or
// hat direction in the current frame.
using ButtonState = int;
constexpr ButtonState kButtonUp = 0;        // not held
constexpr ButtonState kButtonReleased = 1;  // let go during this frame
constexpr ButtonState kButtonHeld = 2;      // held since an earlier frame
constexpr ButtonState kButtonPressed = 3;   // pressed during this frame

// A new frame: what changed last frame is now simply held or up.
inline void AgeButtonState(ButtonState& state) {
    if (state == kButtonPressed)
        state = kButtonHeld;
    else if (state == kButtonReleased)
        state = kButtonUp;
}

inline bool IsHeldOrPressed(ButtonState state) {
    return state == kButtonHeld || state == kButtonPressed;
}

// A press event: anything but a held input reads Pressed; true when so.
inline bool PressButtonState(ButtonState& state) {
    if (state == kButtonHeld)
        return false;
    state = kButtonPressed;
    return true;
}

// A release event: anything but an up input reads Released; true when so.
inline bool ReleaseButtonState(ButtonState& state) {
    if (state == kButtonUp)
        return false;
    state = kButtonReleased;
    return true;
}
