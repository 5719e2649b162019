/*
 * Fills the g_input table with SDL keycode constants and key and mouse queries built on the input
 * manager's per-button states. It also adds the keycode a name maps to, the clipboard text, a
 * mouse-in-rectangle test, rumble and a halt flag. Every key or mouse query goes through Key or
 * Mouse and compares the ButtonState returned, so each answer depends only on what the input
 * manager holds when the script calls.
 */
#include <SDL.h>

#include "api/engine/EngineRegistrars.h"
#include "engine/input/InputManager.h"
#include "script/binding/Registration.h"

namespace {

const std::string kTable = "g_input";

// The keys scripts name most, as SDL keycodes.
struct KeyConstant {
    const char* name;
    SDL_Keycode key;
};
// Each entry becomes a table constant named after the SDL macro itself, 22 entries in all.
constexpr KeyConstant kKeys[] = {
    {"SDLK_LEFT", SDLK_LEFT},       {"SDLK_RIGHT", SDLK_RIGHT},
    {"SDLK_UP", SDLK_UP},           {"SDLK_DOWN", SDLK_DOWN},
    {"SDLK_BACKSLASH", SDLK_BACKSLASH}, {"SDLK_BACKSPACE", SDLK_BACKSPACE},
    {"SDLK_F1", SDLK_F1},           {"SDLK_F2", SDLK_F2},
    {"SDLK_F3", SDLK_F3},           {"SDLK_F4", SDLK_F4},
    {"SDLK_F5", SDLK_F5},           {"SDLK_F6", SDLK_F6},
    {"SDLK_F7", SDLK_F7},           {"SDLK_F8", SDLK_F8},
    {"SDLK_F9", SDLK_F9},           {"SDLK_F10", SDLK_F10},
    {"SDLK_F11", SDLK_F11},         {"SDLK_F12", SDLK_F12},
    {"SDLK_VOLUMEDOWN", SDLK_VOLUMEDOWN}, {"SDLK_VOLUMEUP", SDLK_VOLUMEUP},
    {"SDLK_TAB", SDLK_TAB},         {"SDLK_PRINTSCREEN", SDLK_PRINTSCREEN},
};

InputManager& Input() {
    return InputManager::GetInstance();
}

// Script numbers reach the input manager as SDL keycodes with no range check.
ButtonState Key(int32_t key) {
    return Input().GetKeyState(static_cast<SDL_Keycode>(key));
}

// Numbers outside the sixteen buttons read as up.
ButtonState Mouse(int32_t button) {
    return Input().GetMouseButtonState(button);
}

std::string Clipboard() {
    // SDL allocates the text, so the copy is taken before SDL_free, and a null return becomes an
    // empty string.
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

// All four edges count as inside; a NaN anywhere answers false.
bool MouseInside(GenericRect<float> rect) {
    // Bounds are inclusive: for the rectangle {10, 10, 20, 20} a mouse at (30, 30) is inside and
    // one at (30.5, 30) is not.
    const GenericPoint<float> p = Input().GetMouse();
    return rect.x <= p.x && p.x <= rect.x + rect.w && rect.y <= p.y && p.y <= rect.y + rect.h;
}

}  // namespace

// g_input: raw keys by SDL keycode, mouse buttons by SDL number, the
// clipboard and the first controller's rumble, as the input manager saw
// them at the start of the frame.
void RegisterInputBindings() {
    CreateGlobalTable(kTable);
    for (const KeyConstant& constant : kKeys)
        RegisterTableConstant(kTable, constant.name, constant.key);
    RegisterEngineTableFunction(kTable, "GetKeyByName", [](const std::string& name) {
        // Names SDL does not know map to SDLK_UNKNOWN, which is 0.
        return static_cast<int32_t>(SDL_GetKeyFromName(name.c_str()));
    });
    RegisterEngineTableFunction(kTable, "Vibrate", [](float strength, int32_t length) { Input().Rumble(strength, length); });
    // KeyPress and KeyRelease each match a single state; IsKeyDown takes pressed or held, and
    // IsKeyUp is its exact negation.
    RegisterEngineTableFunction(kTable, "KeyPress", [](int32_t key) { return Key(key) == kButtonPressed; });
    RegisterEngineTableFunction(kTable, "IsKeyDown", [](int32_t key) { return IsHeldOrPressed(Key(key)); });
    RegisterEngineTableFunction(kTable, "KeyRelease", [](int32_t key) { return Key(key) == kButtonReleased; });
    RegisterEngineTableFunction(kTable, "IsKeyUp", [](int32_t key) { return !IsHeldOrPressed(Key(key)); });
    // GetPressedKey answers -1 for no key, and GetPressedKey below hands that value on as it is.
    RegisterEngineTableFunction(kTable, "IsAnyKeyPressed", [] { return Input().GetPressedKey() != -1; });
    RegisterEngineTableFunction(kTable, "GetPressedKey", [] { return static_cast<int32_t>(Input().GetPressedKey()); });
    RegisterEngineTableFunction(kTable, "GetMouse", [] { return Input().GetMouse(); });
    RegisterEngineTableFunction(kTable, "MousePress", [](int32_t button) { return Mouse(button) == kButtonPressed; });
    RegisterEngineTableFunction(kTable, "MouseRelease", [](int32_t button) { return Mouse(button) == kButtonReleased; });
    RegisterEngineTableFunction(kTable, "IsMousePressed", [](int32_t button) { return IsHeldOrPressed(Mouse(button)); });
    RegisterEngineTableFunction(kTable, "IsMouseReleased", [](int32_t button) { return !IsHeldOrPressed(Mouse(button)); });
    RegisterEngineTableFunction(kTable, "IsMouseInside", MouseInside);
    // Gives the ButtonState itself as a number, for scripts that compare against its values.
    RegisterEngineTableFunction(kTable, "GetKeyState", [](int32_t key) { return static_cast<int32_t>(Key(key)); });
    RegisterEngineTableFunction(kTable, "GetClipboard", Clipboard);
    // Marks the frame as halted; no query answers differently for it.
    RegisterEngineTableFunction(kTable, "HaltInput", [] { Input().haltRequest = true; });
}
