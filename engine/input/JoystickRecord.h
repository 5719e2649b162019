#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/ButtonState.h"

// Joystick codes name one input of a controller in a single int: button n
// is n, hat direction d (0 up, 1 right, 2 down, 3 left) is 1000 + d, the
// positive direction of axis a is 2000 + 2a and its negative one 2001 + 2a.
constexpr int kHatCodeBase = 1000;
constexpr int kAxisCodeBase = 2000;
constexpr int kHatDirections = 4;

// A stick counts as pushed past a third of its travel; below the dead zone
// it counts as at rest.
constexpr int kAxisDeadZone = 3000;
constexpr float kAxisThreshold = 10922.0f;

struct JoystickHat {
    // The hat's SDL value: bit 1 up, 2 right, 4 down, 8 left.
    int value = 0;
    // Up, right, down, left.
    ButtonState directions[kHatDirections] = {};
};

// One opened controller with the per-frame states of its inputs.
class JoystickRecord {
public:
    // Null when SDL cannot open the device.
    static std::unique_ptr<JoystickRecord> Open(int deviceIndex);
    ~JoystickRecord();

    // Ages every state; the hat directions follow the hat values that the
    // previous frame's events stored.
    void Age();
    void OnAxisMotion(int axis, int value);
    void OnHatMotion(int hat, int value);
    void OnButton(int button, bool pressed);

    ButtonState& ButtonStateOf(int button) { return buttons[button]; }
    // 0 for a direction index the controller does not have.
    ButtonState AxisDirectionState(int direction) const;
    ButtonState HatDirectionState(int hat, int direction) const;

    std::vector<ButtonState> axisStates;  // 2a positive, 2a + 1 negative
    std::vector<int> axisValues;          // last raw value per axis
    std::unordered_map<int, ButtonState> buttons;
    std::vector<JoystickHat> hats;
    std::string name;
    int instanceId = -1;
    int numAxes = 0;
    int numButtons = 0;
    int numHats = 0;
    SDL_Joystick* joystick = nullptr;
    // Null unless the device can rumble.
    SDL_Haptic* haptic = nullptr;
    SDL_JoystickGUID guid{};
    // The joystick code of this frame's latest press, -1 when none.
    int lastPressedCode = -1;

private:
    DeferredReleases<int> buttonsLetGo;

    JoystickRecord() = default;
    JoystickRecord(const JoystickRecord&) = delete;
    JoystickRecord& operator=(const JoystickRecord&) = delete;
};
