#pragma once
#include <SDL.h>

#include <map>
#include <memory>

#include "engine/input/ButtonState.h"
#include "engine/input/JoystickRecord.h"
#include "engine/math/GenericPoint.h"

// The engine's one input service. Once per frame it drains SDL's event
// queue and keeps, for every key, mouse button and controller input, a state
// that tells held inputs apart from inputs that changed during this frame.
// It also opens the controllers as they come and go, forwards window events
// and records quit requests. Nothing else may poll SDL's events.
class InputManager {
public:
    static constexpr int kMaxJoysticks = 8;
    static constexpr int kMouseButtons = 16;

    static InputManager& GetInstance();

    // Ages the states of the last frame, then handles every pending event.
    void Update(float dt);
    // Opens every controller attached at start-up.
    void OpenJoysticks();
    // Closes every controller and forgets the keys; runs before SDL goes.
    void CloseJoysticks();

    // A key never seen is entered as up.
    ButtonState GetKeyState(SDL_Keycode key);
    // Button numbers as SDL gives them (1 left, 2 middle, 3 right...).
    ButtonState GetMouseButtonState(int button) const;
    bool IsMousePressed(int button) const { return GetMouseButtonState(button) == kButtonPressed; }
    bool IsMouseDown(int button) const { return IsHeldOrPressed(GetMouseButtonState(button)); }
    // The mouse in logical screen coordinates.
    GenericPoint<float> GetMouse() const;
    GenericPoint<int> GetMouseWindowPosition() const { return mousePosition; }
    // The key pressed last in this frame; else the latest controller input
    // pressed on the first controller that has one; else -1.
    int GetPressedKey() const;
    int GetJoystickCount() const { return knownJoystickCount; }
    // The controller in a slot (0 is the current one), or null.
    JoystickRecord* GetJoystick(int slot) const;
    // Instance id in a slot, -1 when the slot is free or out of range.
    int GetJoystickSlot(int slot) const;
    const std::map<int, std::unique_ptr<JoystickRecord>>& GetJoysticks() const { return joysticks; }
    // Rumbles the current controller when it can; strength 0 to 1.
    void Rumble(float strength, int milliseconds);

    int GetLastMousePressed() const { return lastMousePressed; }
    int GetLastMouseReleased() const { return lastMouseReleased; }

    // Set when SDL reports a quit request; the level and title end on it.
    bool quitRequested = false;
    // Set for one frame when a controller was removed; the level pauses.
    bool joysticksChanged = false;
    // Set by scripts, cleared at the start of every update.
    bool haltRequest = false;

private:
    InputManager() = default;
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void AgeStates();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(SDL_Keycode key, bool down);
    void HandleMouseButton(int button, bool down);
    void OnJoystickAdded();
    void OnJoystickRemoved(SDL_JoystickID instanceId);
    JoystickRecord* FindJoystick(SDL_JoystickID instanceId) const;
    void EnterJoystick(std::unique_ptr<JoystickRecord> record);
    void TakeFreeSlot(int instanceId);

    std::map<SDL_Keycode, ButtonState> keyStates;
    DeferredReleases<SDL_Keycode> keysLetGo;
    DeferredReleases<int> mouseButtonsLetGo;
    int lastKeyPressed = 0;
    GenericPoint<int> mousePosition;
    ButtonState mouseButtons[kMouseButtons] = {};
    int lastMousePressed = 0;
    int lastMouseReleased = 0;
    // By instance id; SDL hands out rising ids, so this walks the
    // controllers in the order they were opened.
    std::map<int, std::unique_ptr<JoystickRecord>> joysticks;
    int joystickSlots[kMaxJoysticks] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int knownJoystickCount = 0;
};

namespace tarn::input {
// Window pixels to logical screen coordinates: the letterbox and the shake
// offset come off, the scale divides, and the result is cut toward zero.
GenericPoint<float> WindowToLogical(GenericPoint<int> window, GenericPoint<int> letterboxOffset,
                                    GenericPoint<float> shakeOffset, GenericPoint<float> scale);
}  // namespace tarn::input
