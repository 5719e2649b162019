/*
 * Runs the singleton's frame cycle and controller bookkeeping. Each Update ages all states and
 * applies deferred releases before draining SDL's queue, so input handled now stays Pressed until
 * the next Update. Controllers are owned in a map keyed by SDL instance id, and eight slots map
 * slot numbers to those ids.
 */
#include "engine/input/InputManager.h"

#include <cmath>

#include "engine/input/Haptics.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"

InputManager& InputManager::GetInstance() {
    static InputManager instance;
    return instance;
}

// The shut-down has normally closed everything already. Handles left over
// are closed only while SDL still knows them: after SDL_Quit they are gone.
InputManager::~InputManager() {
    const bool joysticksUp = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    const bool hapticsUp = SDL_WasInit(SDL_INIT_HAPTIC) != 0;
    for (auto& [id, record] : joysticks) {
        if (!joysticksUp)
            record->joystick = nullptr;
        if (!hapticsUp)
            record->haptic = nullptr;
    }
}

void InputManager::Update(float) {
    // Ageing comes first: the other way round, a press handled in this update would be aged to
    // Held before anything read it.
    AgeStates();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void InputManager::AgeStates() {
    haltRequest = false;
    lastMousePressed = 0;
    lastMouseReleased = 0;
    for (ButtonState& state : mouseButtons)
        AgeButtonState(state);
    // Deferred releases land after ageing: a click begun and ended last frame read Pressed then,
    // reads Released now and sets lastMouseReleased.
    mouseButtonsLetGo.Apply([this](int button) -> ButtonState& { return mouseButtons[button]; },
                            [this](int button) { lastMouseReleased = button; });
    lastKeyPressed = -1;
    for (auto& [key, state] : keyStates)
        AgeButtonState(state);
    keysLetGo.Apply([this](SDL_Keycode key) -> ButtonState& { return keyStates[key]; }, [](SDL_Keycode) {});
    for (auto& [id, record] : joysticks) {
        if (record->joystick)
            record->Age();
    }
    // A removal polled later in this Update sets it again, so it stays true for one frame.
    joysticksChanged = false;
}

void InputManager::OpenJoysticks() {
    joysticksChanged = true;
    quitRequested = false;
    knownJoystickCount = SDL_NumJoysticks();
    // Slots are rebuilt from nothing.
    for (int& slot : joystickSlots)
        slot = -1;
    for (int i = 0; i < knownJoystickCount; ++i) {
        std::unique_ptr<JoystickRecord> record = JoystickRecord::Open(i);
        // A failed open is still logged, with an empty name and zero counts, but is not entered.
        const char* name = record ? record->name.c_str() : "";
        Console::GetInstance(true).PrintLine(Format("Joystick %d [%s] has %d B, %d A, %d H", i, name,
                                                    record ? record->numButtons : 0, record ? record->numAxes : 0,
                                                    record ? record->numHats : 0));
        if (record)
            EnterJoystick(std::move(record));
    }
    // Slots are handed out after all the opens, in ascending instance id, which is the map's
    // order.
    for (const auto& [id, record] : joysticks)
        TakeFreeSlot(id);
}

void InputManager::CloseJoysticks() {
    // Keys are forgotten so inputs reopened later start up; mouse states stay as they are.
    joysticks.clear();
    keyStates.clear();
    keysLetGo.Clear();
    for (int& slot : joystickSlots)
        slot = -1;
}

void InputManager::EnterJoystick(std::unique_ptr<JoystickRecord> record) {
    const int id = record->instanceId;
    joysticks[id] = std::move(record);
}

// A controller beyond the eighth is still tracked, without a slot.
void InputManager::TakeFreeSlot(int instanceId) {
    // An id already in a slot is not entered twice; otherwise the lowest free slot is taken.
    for (int& slot : joystickSlots) {
        if (slot == instanceId)
            return;
        if (slot == -1) {
            slot = instanceId;
            return;
        }
    }
}

// Every attached controller that has no record yet is opened. This drops
// the added-events that SDL queues for controllers opened at start-up, and
// still opens each of several controllers that arrive in one frame (their
// events may name device indices that have since moved).
void InputManager::OnJoystickAdded() {
    knownJoystickCount = SDL_NumJoysticks();
    for (int i = 0; i < knownJoystickCount; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // Negative ids are indices SDL cannot resolve.
        if (id < 0 || FindJoystick(id))
            continue;
        std::unique_ptr<JoystickRecord> record = JoystickRecord::Open(i);
        if (!record)
            continue;
        const int openedId = record->instanceId;
        EnterJoystick(std::move(record));
        TakeFreeSlot(openedId);
    }
}

void InputManager::OnJoystickRemoved(SDL_JoystickID instanceId) {
    knownJoystickCount = SDL_NumJoysticks();
    // Later slots do not shift down, so slot 0 can be free while slot 1 is not; bindings and
    // Rumble then find no current controller.
    joysticks.erase(instanceId);
    for (int& slot : joystickSlots) {
        if (slot == instanceId)
            slot = -1;
    }
    joysticksChanged = true;
}

JoystickRecord* InputManager::FindJoystick(SDL_JoystickID instanceId) const {
    const auto found = joysticks.find(instanceId);
    return found == joysticks.end() ? nullptr : found->second.get();
}

int InputManager::GetJoystickSlot(int slot) const {
    return slot >= 0 && slot < kMaxJoysticks ? joystickSlots[slot] : -1;
}

JoystickRecord* InputManager::GetJoystick(int slot) const {
    const int id = GetJoystickSlot(slot);
    return id == -1 ? nullptr : FindJoystick(id);
}

ButtonState InputManager::GetKeyState(SDL_Keycode key) {
    // operator[] inserts an up entry for an unseen key, which is why this call is not const.
    return keyStates[key];
}

ButtonState InputManager::GetMouseButtonState(int button) const {
    return button >= 0 && button < kMouseButtons ? mouseButtons[button] : kButtonUp;
}

int InputManager::GetPressedKey() const {
    // Keyboard presses win; controllers are asked in instance-id order, so of two pads the older
    // one answers.
    if (lastKeyPressed != -1)
        return lastKeyPressed;
    for (const auto& [id, record] : joysticks) {
        if (record->lastPressedCode != -1)
            return record->lastPressedCode;
    }
    return -1;
}

void InputManager::Rumble(float strength, int milliseconds) {
    const JoystickRecord* current = GetJoystick(0);
    if (current && current->haptic)
        // A negative length would wrap into a rumble of weeks.
        tarn::input::Haptics().rumblePlay(current->haptic, strength,
                                          static_cast<Uint32>(milliseconds < 0 ? 0 : milliseconds));
}

GenericPoint<float> InputManager::GetMouse() const {
    const ScreenManager& screen = ScreenManager::GetInstance();
    return tarn::input::WindowToLogical(mousePosition, screen.GetLetterboxOffset(), screen.GetShakeOffset(),
                                        screen.GetScale());
}

namespace tarn::input {
GenericPoint<float> WindowToLogical(GenericPoint<int> window, GenericPoint<int> letterboxOffset,
                                    GenericPoint<float> shakeOffset, GenericPoint<float> scale) {
    // Example: window x 500, letterbox 100, shake 2.5 and scale 2 give (500 - 102.5) / 2 = 198.75,
    // cut to 198; a result of -1.25 cuts to -1, not -2.
    const double x = (window.x - (letterboxOffset.x + static_cast<double>(shakeOffset.x))) / scale.x;
    const double y = (window.y - (letterboxOffset.y + static_cast<double>(shakeOffset.y))) / scale.y;
    return {static_cast<float>(std::trunc(x)), static_cast<float>(std::trunc(y))};
}
}  // namespace tarn::input
