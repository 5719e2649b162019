#pragma once
#include <string>

// Which device a binding reads.
enum ControlDevice : int { kDeviceNone = 0, kDeviceKeyboard = 1, kDeviceController = 2 };
// Which input of a controller a binding reads.
enum ControlKind : int { kKindButton = 0, kKindAxis = 1, kKindHat = 2 };

// The game's nine actions; scripts know them as the TE_KEY_ constants.
enum ControlAction : int {
    kActionUp = 0,
    kActionDown = 1,
    kActionLeft = 2,
    kActionRight = 3,
    kActionA = 4,
    kActionX = 5,
    kActionPause = 6,
    kActionSelect = 7,
    kActionB = 8,
};

// One device input bound to an action: a key, or a controller's button,
// axis direction or hat direction.
class ControlBinding {
public:
    ControlBinding() = default;
    // The descriptor names the device and kind: "keyboard" (or empty),
    // "joystick0-button", "joystick0-axis" or "joystick0-hat0". Anything
    // else makes a binding of no device.
    ControlBinding(const std::string& descriptor, int code, int joystick);

    bool operator==(const ControlBinding&) const = default;

    int device = kDeviceNone;
    int kind = kKindButton;
    // Keycode, button number, axis direction index (2a, 2a + 1) or hat
    // direction (0 up, 1 right, 2 down, 3 left); -1 when unset.
    int code = -1;
    // The joystick slot the binding reads.
    int joystick = 0;
};
