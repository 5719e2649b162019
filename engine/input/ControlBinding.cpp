/*
 * Parses a binding descriptor into a device and kind. The code and joystick slot pass through
 * unchanged, and a keyboard binding keeps the default button kind.
 */
#include "engine/input/ControlBinding.h"

ControlBinding::ControlBinding(const std::string& descriptor, int code, int joystick)
    : code(code), joystick(joystick) {
    if (descriptor.empty() || descriptor == "keyboard") {
        device = kDeviceKeyboard;
    } else if (descriptor == "joystick0-button") {
        device = kDeviceController;
        kind = kKindButton;
    } else if (descriptor == "joystick0-axis") {
        device = kDeviceController;
        kind = kKindAxis;
    } else if (descriptor == "joystick0-hat0") {
        device = kDeviceController;
        kind = kKindHat;
    } else {
        // An unknown descriptor leaves the device at none and clears the code.
        this->code = -1;
    }
}
