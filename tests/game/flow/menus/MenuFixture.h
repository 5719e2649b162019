#pragma once
// Runs an option screen on the engine's state stack with the window, sound
// and input up and the demo's packages mounted, and drives it with real SDL
// events. Frames are run by hand at a chosen time step, so that delays of
// seconds pass in a few frames; pushing and popping go through the engine.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/core/StartFlags.h"
#include "tests/support/DemoPackages.h"
#include "tests/support/EngineHarness.h"

namespace tarn::test {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Pushes the screen and steps the engine until it is on top and begun.
    template <typename T>
    T* Open() {
        T* screen = new T();
        OpenState(screen);
        return screen;
    }
    void OpenState(GenericState* state);
    // One frame of the top state: the input of the events pushed so far,
    // its update and, unless that finished it, its drawing.
    void Frame(float dt = 0.1f);
    // A key pressed in one frame and let go before the next.
    void Press(SDL_Keycode key, float dt = 0.1f);
    void Down(SDL_Keycode key);
    void Up(SDL_Keycode key);
    // Steps the engine until the top state is popped (and deleted); false
    // when it does not go.
    bool StepUntilClosed(GenericState* state);

    // Empties the settings and reads "conf.dat" again: what was saved.
    void ReloadSettings();

    // The sounds played once since the last call, by name: one-shots keep
    // their buffers in the global asset manager, whose table this forgets.
    std::set<std::string> TakePlayedSounds();

    // Attaches a virtual controller with 2 axes, 8 buttons and a hat, and
    // lets the input manager open it; answers its instance id.
    SDL_JoystickID AttachPad();
    SDL_Joystick* PadHandle(SDL_JoystickID id);

    // The engine services SetUp starts; a fixture that needs more adds them
    // before SetUp runs.
    uint32_t services = kStartSDL | kStartScreen | kStartInput | kStartAudio;
    std::unique_ptr<EngineHarness> engine;
};

}  // namespace tarn::test
