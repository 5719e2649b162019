#pragma once
#include <algorithm>
#include <vector>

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

// Inputs let go in the same frame in which they went down. Each still reads
// Pressed for that frame and reads Released from the next ageing on, so a
// tap shorter than a frame (a quick finger, a slow frame) reaches the state
// that reads the input instead of showing only as a release.
template <typename Input>
class DeferredReleases {
public:
    // A release event: put off (true) when the input was pressed this frame,
    // otherwise applied at once.
    bool Release(Input input, ButtonState& state) {
        if (state == kButtonPressed) {
            if (std::find(waiting.begin(), waiting.end(), input) == waiting.end())
                waiting.push_back(input);
            return true;
        }
        ReleaseButtonState(state);
        return false;
    }
    // Pressed again within the frame: the release put off is void.
    void Press(Input input) { std::erase(waiting, input); }
    // After the ageing: every release put off shows now. `stateOf` gives the
    // input's state; `released` learns of each input released.
    template <typename StateOf, typename Released>
    void Apply(StateOf stateOf, Released released) {
        for (const Input& input : waiting) {
            stateOf(input) = kButtonReleased;
            released(input);
        }
        waiting.clear();
    }
    void Clear() { waiting.clear(); }

private:
    std::vector<Input> waiting;
};
