#pragma once
// The game's actions bound to keys and controller inputs, answering
// whether an action is held or was pressed this frame.
#include <map>
#include <vector>

#include "engine/input/ButtonState.h"
#include "engine/input/ControlBinding.h"

// An action held in a state for a while by scripts (demonstrations,
// scripted moves); in force while its time is above 0.
struct ForcedAction {
    float time = 0.0f;
    ButtonState state = kButtonUp;
};

// Per action: the configured bindings, a forced state and one fixed key.
// The game keeps one global map (Controls); option screens may keep their
// own while they edit.
class ControlMap {
public:
    bool IsDown(int action) const;
    bool IsPressed(int action) const;
    // Whether some binding of the action (or its fixed key) is up or was let
    // go this frame, or was let go this frame; a forced state stands in for
    // the bindings as in IsDown. An action with no binding is neither.
    bool IsUp(int action) const;
    bool IsReleased(int action) const;
    // Whether a binding of that device already uses the code (joystick codes
    // for controllers); the fixed key of the excepted action does not count.
    bool IsCodeBound(int code, int device, int exceptAction) const;
    void AddBinding(int action, const ControlBinding& binding);
    // Empties the bindings, the fixed keys and the forced actions.
    void Clear();
    // The fixed keys stay.
    void RemoveDeviceBindings(int device);
    // Adds the keyboard's or the controller's bindings from the settings.
    // False when a keyboard entry is missing (earlier ones stay added).
    bool LoadFromSettings(bool keyboard);
    // Write the device's default entries to the settings (not the file) and
    // drop the device's bindings from this map.
    void SetKeyboardDefaults();
    void SetGamepadDefaults();
    // Defaults for both devices, saved, then loaded.
    bool ResetToDefaults();

    // Holds the action pressed for this frame, then held for the time.
    void ForceAction(int action, float time);
    // Holds the action released for the time: its bindings read as not
    // held, so a press that closed a menu does not go on into play.
    void HoldBack(int action, float time);
    // Once per level frame: a forced press becomes held and time runs down.
    void UpdateForced(float dt);
    void ClearForced() { forced.clear(); }

    const std::map<int, std::vector<ControlBinding>>& GetBindings() const { return bindings; }
    const std::map<int, ForcedAction>& GetForced() const { return forced; }
    const std::map<int, ControlBinding>& GetFixed() const { return fixed; }

private:
    const ForcedAction* ForcedInForce(int action) const;
    // Whether the state of some binding of the action, or of its fixed key,
    // matches.
    bool AnyBindingState(int action, bool (*match)(ButtonState)) const;

    std::map<int, std::vector<ControlBinding>> bindings;
    std::map<int, ForcedAction> forced;
    std::map<int, ControlBinding> fixed;
};

// The game's global control map.
class Controls {
public:
    static ControlMap& GetMap();

    // The state of one binding, or -1 when it reads no device or its
    // controller is not there.
    static int GetBindingState(const ControlBinding& binding);

    static bool IsDown(int action) { return GetMap().IsDown(action); }
    static bool IsPressed(int action) { return GetMap().IsPressed(action); }
    static bool IsUp(int action) { return GetMap().IsUp(action); }
    static bool IsReleased(int action) { return GetMap().IsReleased(action); }
    static bool IsCodeBound(int code, int device, int exceptAction) {
        return GetMap().IsCodeBound(code, device, exceptAction);
    }
    static void AddBinding(int action, const ControlBinding& binding) { GetMap().AddBinding(action, binding); }
    static void Clear() { GetMap().Clear(); }
    static void RemoveDeviceBindings(int device) { GetMap().RemoveDeviceBindings(device); }
    static bool LoadFromSettings(bool keyboard) { return GetMap().LoadFromSettings(keyboard); }
    static void SetKeyboardDefaults() { GetMap().SetKeyboardDefaults(); }
    static void SetGamepadDefaults() { GetMap().SetGamepadDefaults(); }
    static bool ResetToDefaults() { return GetMap().ResetToDefaults(); }
};
