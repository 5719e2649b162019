/*
 * Gives each test a fresh start of SDL's joystick, haptic, controller and event subsystems.
 * Afterwards it closes what the input manager opened, detaches the remaining virtual devices and
 * quits SDL. A test pushes hand-built SDL events or moves a virtual controller, then calls Frame,
 * which runs one input update of 0.1 seconds. The input member refers to the manager's single
 * instance, so anything TearDown does not clear carries over to the next test. The virtual setters
 * go through the handle the manager opened, so a controller must first be opened by OpenJoysticks
 * or a Frame.
 */
#pragma once
// Drives the input manager with real SDL events and SDL's virtual
// joysticks, one Frame() per engine frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/InputManager.h"

namespace tarn::test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No window has the focus here; SDL would drop controller events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0)
            << SDL_GetError();
    }
    void TearDown() override {
        input.CloseJoysticks();
        // Walking from the last index down keeps the indices still to visit valid as devices
        // detach.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
        }
        SDL_Quit();
    }

    void Frame() { input.Update(0.1f); }

    // Takes the event by value; on failure the ASSERT ends only this helper.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // SDL marks auto-repeat key events with a nonzero repeat field.
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        Push(event);
    }
    static void MouseButton(int button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<Uint8>(button);
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
    static void MouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        Push(event);
    }

    // Attaches a virtual controller; returns its instance id.
    static SDL_JoystickID AttachPad(int axes = 2, int buttons = 8, int hats = 1) {
        // Device indices shift as other devices come and go, so the lasting instance id is
        // returned instead.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        return SDL_JoystickGetDeviceInstanceID(index);
    }
    static void DetachPad(SDL_JoystickID id) {
        // Searches by instance id because device indices shift.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
                return;
            }
        }
        ADD_FAILURE() << "no controller " << id;
    }
    // The handle the input manager opened for a controller.
    SDL_Joystick* Handle(SDL_JoystickID id) {
        const auto found = input.GetJoysticks().find(id);
        // Null when the manager has not opened the controller.
        return found == input.GetJoysticks().end() ? nullptr : found->second->joystick;
    }
    void SetAxis(SDL_JoystickID id, int axis, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(Handle(id), axis, static_cast<Sint16>(value)), 0) << SDL_GetError();
    }
    void SetButton(SDL_JoystickID id, int button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(Handle(id), button, down ? 1 : 0), 0) << SDL_GetError();
    }
    void SetHat(SDL_JoystickID id, int hat, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualHat(Handle(id), hat, static_cast<Uint8>(value)), 0) << SDL_GetError();
    }
    // Events as SDL would send them, for several changes within one frame.
    static void PushAxis(SDL_JoystickID id, int axis, int value) {
        // These change only the event queue, not the virtual device's state, so several values for
        // one axis can be queued within one frame.
        SDL_Event event{};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = id;
        event.jaxis.axis = static_cast<Uint8>(axis);
        event.jaxis.value = static_cast<Sint16>(value);
        Push(event);
    }
    static void PushButton(SDL_JoystickID id, int button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = id;
        event.jbutton.button = static_cast<Uint8>(button);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(event);
    }
    static void PushHat(SDL_JoystickID id, int hat, int value) {
        SDL_Event event{};
        event.type = SDL_JOYHATMOTION;
        event.jhat.which = id;
        event.jhat.hat = static_cast<Uint8>(hat);
        event.jhat.value = static_cast<Uint8>(value);
        Push(event);
    }
    // Slot contents as a list, -1 for a free slot.
    std::vector<int> Slots() const {
        // One entry per slot, up to kMaxJoysticks, taken from GetJoystickSlot.
        std::vector<int> slots;
        for (int i = 0; i < InputManager::kMaxJoysticks; ++i)
            slots.push_back(input.GetJoystickSlot(i));
        return slots;
    }

    InputManager& input = InputManager::GetInstance();
};

}  // namespace tarn::test
