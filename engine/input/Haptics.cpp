/*
 * Keeps one swappable table of haptic function pointers, starting as SDL's own; tests overwrite it
 * and ResetHaptics restores it.
 */
#include "engine/input/Haptics.h"

namespace tarn::input {

namespace {
constexpr HapticCalls kSdlHaptics{SDL_HapticOpenFromJoystick, SDL_HapticRumbleSupported, SDL_HapticRumbleInit,
                                  SDL_HapticRumblePlay, SDL_HapticClose};
}  // namespace

HapticCalls& Haptics() {
    static HapticCalls calls = kSdlHaptics;
    return calls;
}

void ResetHaptics() {
    Haptics() = kSdlHaptics;
}

}  // namespace tarn::input
