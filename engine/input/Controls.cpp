/*
 * Answers action queries from each action's configured bindings, an optional forced state and a
 * fixed keyboard key, reading every binding's live state from the input manager. Bindings load
 * from settings slots 01 to 10 for each device, and the defaults are written into the settings and
 * then read back. A forced state from ForceAction or HoldBack replaces the bindings' states until
 * UpdateForced runs its time out, while the fixed key is never forced.
 */
#include "engine/input/Controls.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/InputManager.h"
#include "engine/log/Console.h"
#include "engine/input/SettingsStore.h"

namespace {

// Both the keyboard and the controller use slots 01 to 10, so both default tables hold this many
// entries.
constexpr int kSettingSlots = 10;

// Slots 01 to 08 are actions 0 to 7; the two spare keyboard slots add to
// "up" (their default is no real key), the two controller ones are both B.
int SlotAction(int slot, bool keyboard) {
    // Example: slot 5 gives action 4 (A), and slots 9 and 10 go to the device's spare action.
    if (slot <= 8)
        return slot - 1;
    return keyboard ? kActionUp : kActionB;
}

std::string SlotKey(const char* pattern, int slot) {
    return Format(pattern, slot);
}

// The keys of actions 0 to 7 that always work, whatever the settings say.
constexpr SDL_Keycode kFixedKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
                                      SDLK_z,  SDLK_x,    SDLK_RETURN, SDLK_ESCAPE};

// Settings slots 01 to 10.
constexpr int kDefaultKeys[kSettingSlots] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_z,
                                             SDLK_x,  SDLK_RETURN, SDLK_ESCAPE, 1337, 1337};
struct PadDefault {
    const char* method;
    int code;
};
// In SlotAction order: up, down, left and right are hat directions 0, 2, 3 and 1, then buttons for
// A, X, pause, select and both B slots.
constexpr PadDefault kDefaultPad[kSettingSlots] = {
    {"joystick0-hat0", 0},   {"joystick0-hat0", 2},   {"joystick0-hat0", 3},   {"joystick0-hat0", 1},
    {"joystick0-button", 0}, {"joystick0-button", 1}, {"joystick0-button", 6}, {"joystick0-button", 7},
    {"joystick0-button", 4}, {"joystick0-button", 5},
};

// The code a binding answers to in the joystick codes of the input manager.
bool MatchesCode(const ControlBinding& binding, int code) {
    // Axis and hat codes are shifted by their bases, while a button code is compared as it is.
    switch (binding.kind) {
    case kKindButton: return binding.code == code;
    case kKindAxis: return binding.code + kAxisCodeBase == code;
    case kKindHat: return binding.code + kHatCodeBase == code;
    default: return false;
    }
}

}  // namespace

ControlMap& Controls::GetMap() {
    static ControlMap map;
    return map;
}

int Controls::GetBindingState(const ControlBinding& binding) {
    InputManager& input = InputManager::GetInstance();
    // Reading a key enters an unseen key as up; controller bindings go through their slot's
    // record.
    if (binding.device == kDeviceKeyboard)
        return input.GetKeyState(binding.code);
    if (binding.device != kDeviceController)
        return -1;
    JoystickRecord* record = input.GetJoystick(binding.joystick);
    if (!record)
        return -1;
    switch (binding.kind) {
    case kKindButton: return record->ButtonStateOf(binding.code);
    case kKindAxis: return record->AxisDirectionState(binding.code);
    // The binding's joystick number doubles as the hat number. A missing
    // setting leaves the code at -1, which reads as up like any other
    // direction the hat does not have.
    case kKindHat: return record->HatDirectionState(binding.joystick, binding.code);
    default: return -1;
    }
}

const ForcedAction* ControlMap::ForcedInForce(int action) const {
    const auto found = forced.find(action);
    return found != forced.end() && found->second.time > 0.0f ? &found->second : nullptr;
}

// A forced state stands in for every configured binding, so it shows only
// on actions that have at least one. The fixed key is always read as it is.
bool ControlMap::AnyBindingState(int action, bool (*match)(ButtonState)) const {
    const ForcedAction* force = ForcedInForce(action);
    if (const auto found = bindings.find(action); found != bindings.end()) {
        for (const ControlBinding& binding : found->second) {
            // With a force in place, each binding yields the forced state, so HoldBack's Released
            // makes IsDown false even while a bound key is held.
            if (match(force ? force->state : Controls::GetBindingState(binding)))
                return true;
        }
    }
    const auto fixedKey = fixed.find(action);
    // The fixed key is read last and never forced: an up arrow held during HoldBack on the up
    // action still makes IsDown true.
    return fixedKey != fixed.end() && match(Controls::GetBindingState(fixedKey->second));
}

bool ControlMap::IsDown(int action) const {
    return AnyBindingState(action, IsHeldOrPressed);
}

bool ControlMap::IsUp(int action) const {
    return AnyBindingState(action, [](ButtonState state) { return state == kButtonUp || state == kButtonReleased; });
}

bool ControlMap::IsReleased(int action) const {
    return AnyBindingState(action, [](ButtonState state) { return state == kButtonReleased; });
}

bool ControlMap::IsPressed(int action) const {
    const ForcedAction* force = ForcedInForce(action);
    // Unlike the other queries, a forced Pressed answers true even for an action with no bindings,
    // and a forced Released masks nothing here.
    if (force && force->state == kButtonPressed)
        return true;
    if (const auto found = bindings.find(action); found != bindings.end()) {
        for (const ControlBinding& binding : found->second) {
            if (Controls::GetBindingState(binding) == kButtonPressed)
                return true;
        }
    }
    const auto fixedKey = fixed.find(action);
    return fixedKey != fixed.end() && Controls::GetBindingState(fixedKey->second) == kButtonPressed;
}

bool ControlMap::IsCodeBound(int code, int device, int exceptAction) const {
    for (const auto& [action, list] : bindings) {
        for (const ControlBinding& binding : list) {
            // The device must match too, so a keycode and a controller button with the same number
            // do not clash.
            if (binding.device == device && MatchesCode(binding, code))
                return true;
        }
    }
    for (const auto& [action, binding] : fixed) {
        if (action != exceptAction && binding.device == device && MatchesCode(binding, code))
            return true;
    }
    return false;
}

void ControlMap::AddBinding(int action, const ControlBinding& binding) {
    bindings[action].push_back(binding);
}

void ControlMap::Clear() {
    bindings.clear();
    forced.clear();
    fixed.clear();
}

void ControlMap::RemoveDeviceBindings(int device) {
    // Emptied actions keep an empty list, so their fixed keys still read.
    for (auto& [action, list] : bindings)
        std::erase_if(list, [device](const ControlBinding& binding) { return binding.device == device; });
}

bool ControlMap::LoadFromSettings(bool keyboard) {
    ConsoleWriteText("Loading inputs from ");
    ConsoleWriteText(keyboard ? "keyboard" : "joystick");
    ConsoleWriteText("\n");
    // Bindings are appended, so a reload without Clear or RemoveDeviceBindings adds each one
    // again.
    for (int slot = 1; slot <= kSettingSlots; ++slot) {
        const int action = SlotAction(slot, keyboard);
        if (keyboard) {
            const std::string key = SlotKey("kb_input%.2d", slot);
            // -1 is the fallback, so a stored -1 reads as missing as well.
            const int32_t keycode = GetSettingsStore().GetInt(key, -1);
            if (keycode == -1) {
                ConsoleWriteText("AAAAAAAAAAAAAAAAAAAAAAAA failed to get ");
                ConsoleWriteText(key.c_str());
                ConsoleWriteText(" as ");
                ConsoleWriteInt(-1);
                ConsoleWriteText("\n");
                // This early return skips the fixed keys below.
                return false;
            }
            AddBinding(action, ControlBinding("keyboard", keycode, 0));
        } else {
            // Used as they read: a missing code (-1) matches no input, a
            // missing method makes a keyboard binding.
            const std::string method = GetSettingsStore().GetString(SlotKey("gp_method%.2d", slot), "");
            const int32_t code = GetSettingsStore().GetInt(SlotKey("gp_key%.2d", slot), -1);
            // Every controller binding reads joystick slot 0, which for hat bindings is also the
            // hat number.
            AddBinding(action, ControlBinding(method, code, 0));
        }
    }
    if (keyboard) {
        // Assignment overwrites, so repeated keyboard loads keep one fixed key per action.
        for (int action = 0; action < static_cast<int>(std::size(kFixedKeys)); ++action)
            fixed[action] = ControlBinding("keyboard", kFixedKeys[action], 0);
    }
    ConsoleWriteText("Inputs have been loaded.\n");
    return true;
}

void ControlMap::SetKeyboardDefaults() {
    RemoveDeviceBindings(kDeviceKeyboard);
    for (int slot = 1; slot <= kSettingSlots; ++slot)
        GetSettingsStore().SetInt(SlotKey("kb_input%.2d", slot), kDefaultKeys[slot - 1]);
}

void ControlMap::SetGamepadDefaults() {
    RemoveDeviceBindings(kDeviceController);
    for (int slot = 1; slot <= kSettingSlots; ++slot) {
        GetSettingsStore().SetString(SlotKey("gp_method%.2d", slot), kDefaultPad[slot - 1].method);
        GetSettingsStore().SetInt(SlotKey("gp_key%.2d", slot), kDefaultPad[slot - 1].code);
    }
}

bool ControlMap::ResetToDefaults() {
    // Clear also drops the fixed keys and forced states; the keyboard load puts the fixed keys
    // back.
    Clear();
    SetKeyboardDefaults();
    SetGamepadDefaults();
    GetSettingsStore().Save();
    LoadFromSettings(true);
    // The keyboard result is dropped and the controller load always returns true, so this does
    // too.
    return LoadFromSettings(false);
}

void ControlMap::ForceAction(int action, float time) {
    forced[action] = {time, kButtonPressed};
}

void ControlMap::HoldBack(int action, float time) {
    forced[action] = {time, kButtonReleased};
}

void ControlMap::UpdateForced(float dt) {
    for (auto& [action, entry] : forced) {
        // Expired entries are skipped, not erased; only Clear and ClearForced remove them.
        if (entry.time <= 0.0f)
            continue;
        // Example: ForceAction(A, 0.5) reads Pressed until the next update, then Held; with dt
        // 0.25 the time reaches 0 after two updates and the force lapses. A HoldBack stays
        // Released throughout.
        if (entry.state == kButtonPressed)
            entry.state = kButtonHeld;
        entry.time -= dt;
    }
}
