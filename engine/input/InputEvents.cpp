// The input manager's event loop: SDL's events by type, window events by id.
#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/input/InputManager.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"

void InputManager::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        mousePosition = {event.motion.x, event.motion.y};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        if (JoystickRecord* record = FindJoystick(event.jaxis.which))
            record->OnAxisMotion(event.jaxis.axis, event.jaxis.value);
        break;
    case SDL_JOYHATMOTION:
        if (JoystickRecord* record = FindJoystick(event.jhat.which))
            record->OnHatMotion(event.jhat.hat, event.jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (JoystickRecord* record = FindJoystick(event.jbutton.which))
            record->OnButton(event.jbutton.button, event.jbutton.state == SDL_PRESSED);
        break;
    case SDL_JOYDEVICEADDED:
        OnJoystickAdded();
        break;
    case SDL_JOYDEVICEREMOVED:
        OnJoystickRemoved(event.jdevice.which);
        break;
    default:
        // Text input, app life-cycle and everything else is not used.
        break;
    }
}

// A key-repeat event of a held key changes nothing. A key let go in the
// frame it went down reads Pressed for this frame and Released the next.
void InputManager::HandleKey(SDL_Keycode key, bool down) {
    ButtonState& state = keyStates[key];
    if (down && PressButtonState(state)) {
        lastKeyPressed = key;
        keysLetGo.Press(key);
    } else if (!down) {
        keysLetGo.Release(key, state);
    }
}

void InputManager::HandleMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons)
        return;
    ButtonState& state = mouseButtons[button];
    if (down && PressButtonState(state)) {
        lastMousePressed = button;
        mouseButtonsLetGo.Press(button);
    } else if (!down && state != kButtonUp && !mouseButtonsLetGo.Release(button, state)) {
        lastMouseReleased = button;
    }
}

void InputManager::HandleWindowEvent(const SDL_WindowEvent& event) {
    Console& console = Console::GetInstance(true);
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
        console.PrintLine("[InputManager::Update]Shown");
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        console.PrintLine("[InputManager::Update]Hidden");
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ScreenManager::GetInstance().OnWindowResized();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Game::GetBehavior().OnRestore();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Game::GetBehavior().OnFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Game::GetBehavior().OnFocus(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The close button asks the states to close: the top state reacts
        // (saves, sets its close flag) and the loop ends through it. The
        // window stays open until the ordinary shut-down.
        quitRequested = true;
        ConsoleWriteText("[Forcing window terminate]\n");
        break;
    default:
        console.PrintLine(Format("Unhooked[SDL_WINDOWEVENT] event id %d", static_cast<int>(event.event)));
        break;
    }
}
