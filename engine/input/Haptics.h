#pragma once
#include <SDL.h>

namespace tarn::input {

// The haptic calls the input manager makes, SDL's own by default. Rumble
// hardware cannot be simulated through SDL, so tests put their own calls
// here to see what reaches the device.
struct HapticCalls {
    SDL_Haptic* (*openFromJoystick)(SDL_Joystick* joystick);
    int (*rumbleSupported)(SDL_Haptic* haptic);
    int (*rumbleInit)(SDL_Haptic* haptic);
    int (*rumblePlay)(SDL_Haptic* haptic, float strength, Uint32 milliseconds);
    void (*close)(SDL_Haptic* haptic);
};

HapticCalls& Haptics();
// Puts SDL's calls back.
void ResetHaptics();

}  // namespace tarn::input
