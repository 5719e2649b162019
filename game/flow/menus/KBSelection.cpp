/*
 * Lets the player pick keyboard or joystick, then lists each action's binding with entries to
 * rebind, restore defaults or close. A rebind pass removes the device's bindings and takes one new
 * input per row, in order. Each input is stored both in the controls and in the settings under a
 * numbered name. Afterwards the A action accepts and saves, and any other key restores defaults.
 * The flags choosing, waiting and complete pick which update runs each frame, and during a pass
 * cursor is the row being asked for.
 */
#include "game/flow/menus/KBSelection.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

#include "engine/core/ConfigManager.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Locale.h"
#include "game/flow/menus/MenuCommon.h"

namespace {
constexpr const char* kControlPicture = "kestrun:menu/control fx1.png";

std::string ToLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A binding's input in the input manager's joystick codes (keys as they
// are); -1 for a binding without a code.
int CodeOf(const ControlBinding& binding) {
    // Keys, keyboard bindings and codeless bindings pass through unchanged; a controller hat or
    // axis is moved into the range starting at kHatCodeBase or kAxisCodeBase, the ranges
    // BindingLabel and BindJoystickInput split codes by.
    if (binding.code < 0 || binding.device != kDeviceController)
        return binding.code;
    if (binding.kind == kKindHat)
        return kHatCodeBase + binding.code;
    if (binding.kind == kKindAxis)
        return kAxisCodeBase + binding.code;
    return binding.code;
}

void LogLine(const std::string& text) {
    Console::GetInstance(true).PrintLine(text);
}
}  // namespace

// Keyboard codes are named by SDL, lowercased, translated and put into the options-key text;
// joystick codes are split by range and shown relative to their base, so kAxisCodeBase + 2 reads
// joy axis 2.
std::string BindingLabel(bool keyboard, int code) {
    std::string label;
    if (keyboard) {
        const std::string name = GetLocaleText(ToLower(SDL_GetKeyName(code)));
        label = menu::PutIntoText(GetLocaleText("options-key"), name);
    } else if (code < kHatCodeBase) {
        label = "joy key " + std::to_string(code);
    } else if (code < kAxisCodeBase) {
        label = "dpad " + std::to_string(code - kHatCodeBase);
    } else {
        label = "joy axis " + std::to_string(code - kAxisCodeBase);
    }
    return ToLower(label);
}

KBSelection::KBSelection() {
    font = menu::MakeFont(assetManager);
    controlPicture = assetManager.MakeSprite(kControlPicture);
    cursorSprite = assetManager.MakeSprite(menu::kCursorPicture);
    RebuildLabels();
    joystick = InputManager::GetInstance().GetJoystick(0);
}

KBSelection::~KBSelection() {
    font.reset();
    assetManager.Erase();
}

// Shows the first binding of shownDevice for the row's action, or code -1 when the action has
// none.
std::string KBSelection::LiveLabel(int row) const {
    int code = -1;
    const auto& bindings = Controls::GetMap().GetBindings();
    if (const auto found = bindings.find(kActions[static_cast<size_t>(row)].action); found != bindings.end()) {
        for (const ControlBinding& binding : found->second) {
            if (binding.device == shownDevice) {
                code = CodeOf(binding);
                break;
            }
        }
    }
    return BindingLabel(shownDevice == kDeviceKeyboard, code);
}

// A snapshot of every row's label; during a pass it is shown for rows not reached yet, because the
// live bindings are removed right after it is taken.
void KBSelection::RecordLabels() {
    for (int row = 0; row < rows; ++row)
        labels[static_cast<size_t>(row)] = LiveLabel(row);
}

// Returns to the first row and top entry with the opening delay, using the current mode's row
// count.
void KBSelection::RebuildLabels() {
    bindingIndex = 0;
    cursor = 0;
    inputDelay = kOpenDelay;
    shownDevice = Device();
    rows = keyboardMode ? kKeyboardRows : kJoystickRows;
    RecordLabels();
}

void KBSelection::RestoreDefaults() {
    if (keyboardMode)
        Controls::SetKeyboardDefaults();
    else
        Controls::SetGamepadDefaults();
    Controls::LoadFromSettings(keyboardMode);
}

void KBSelection::Update(float dt) {
    if (menu::CloseRequested()) {
        // A pass not yet accepted ends as its cancel does, so that the
        // settings saved on the way out hold no half of one.
        if (waiting || complete)
            EndPass();
        finished = true;
        return;
    }
    // Fetched every frame, so a controller that goes away during a pass is seen by UpdatePass.
    joystick = InputManager::GetInstance().GetJoystick(0);
    if (choosing) {
        UpdateDeviceChoice(dt);
        return;
    }
    blinkTimer -= dt;
    if (blinkTimer <= 0.0f) {
        blinkTimer = kBlinkTime;
        blink = !blink;
    }
    // After a pass, once kPassDelay has run out, the A action accepts and any other pressed key
    // throws the pass away by restoring defaults; with neither, the frame goes on to UpdateMenu,
    // since waiting is already false.
    if (complete) {
        if (inputDelay > 0.0f) {
            inputDelay -= dt;
            return;
        }
        // A is tested first, so when the A input is also a key that GetPressedKey reports, it
        // accepts rather than resets.
        if (Controls::IsPressed(kActionA)) {
            LogLine("Input set! AAAAAAAAAAAAAAAAAAAAAAA");
            GameSettings::Save();
            // After saving, the device's bindings are dropped and reloaded from the settings, so
            // the live controls match what was stored.
            Controls::RemoveDeviceBindings(Device());
            Controls::LoadFromSettings(keyboardMode);
            bindingIndex = 0;
            complete = false;
            return;
        }
        if (InputManager::GetInstance().GetPressedKey() != -1) {
            complete = false;
            bindingIndex = 0;
            RestoreDefaults();
            return;
        }
    }
    // The input that starts a pass is not taken as its first binding: the
    // pass reads input from the next frame on.
    if (waiting)
        UpdatePass();
    else
        UpdateMenu();
}

void KBSelection::UpdateDeviceChoice(float dt) {
    if (inputDelay > 0.0f) {
        inputDelay -= dt;
        return;
    }
    // Left and right wrap between the keyboard and joystick entries; up or down swaps between back
    // and the keyboard entry.
    if (Controls::IsPressed(kActionLeft) || menu::KeyPressed(SDLK_LEFT)) {
        --cursor;
        if (cursor <= -1)
            cursor = kChooseJoystick;
    }
    if (Controls::IsPressed(kActionRight) || menu::KeyPressed(SDLK_RIGHT)) {
        ++cursor;
        if (cursor >= kChooseBack)
            cursor = kChooseKeyboard;
    }
    if (Controls::IsPressed(kActionUp) || Controls::IsPressed(kActionDown) || menu::KeyPressed(SDLK_UP) ||
        menu::KeyPressed(SDLK_DOWN))
        cursor = cursor == kChooseBack ? kChooseKeyboard : kChooseBack;
    if (menu::BackPressed()) {
        finished = true;
        return;
    }
    if (!menu::ConfirmPressed())
        return;
    if (cursor == kChooseKeyboard)
        keyboardMode = true;
    else if (cursor == kChooseJoystick)
        keyboardMode = false;
    else
        finished = true;
    RebuildLabels();
    choosing = false;
}

void KBSelection::UpdateMenu() {
    if (menu::BackPressed()) {
        finished = true;
        return;
    }
    if (Controls::IsPressed(kActionUp) || menu::KeyPressed(SDLK_UP))
        --cursor;
    if (Controls::IsPressed(kActionDown) || menu::KeyPressed(SDLK_DOWN))
        ++cursor;
    // The cursor wraps over the three entries: above rebind goes to close, below close goes to
    // rebind.
    if (cursor < kRebind)
        cursor = kClose;
    else if (cursor > kClose)
        cursor = kRebind;
    if (!menu::ConfirmPressed())
        return;
    if (cursor == kRebind) {
        if (!keyboardMode && !joystick) {
            menu::PlaySound(menu::kRefusedSound);
            return;
        }
        // The labels are recorded before the device's bindings are removed, so rows not yet
        // rebound still show their old inputs.
        shownDevice = Device();
        waiting = true;
        cursor = 0;
        // A pass always starts with the first row.
        bindingIndex = 0;
        RecordLabels();
        Controls::RemoveDeviceBindings(Device());
    } else if (cursor == kReset) {
        RestoreDefaults();
        GameSettings::Save();
    } else {
        finished = true;
    }
}

// Cancels a pass. The device's old bindings were removed when the pass began, so the device ends
// on its defaults, which are then saved.
void KBSelection::EndPass() {
    waiting = false;
    cursor = 0;
    inputDelay = kPassDelay;
    bindingIndex = 0;
    RestoreDefaults();
    GameSettings::Save();
}

void KBSelection::UpdatePass() {
    // Escape is tested before any binding, so it can never be bound during a pass.
    if (menu::KeyPressed(SDLK_ESCAPE)) {
        EndPass();
        shownDevice = Device();
        return;
    }
    if (keyboardMode)
        BindKey();
    else if (!joystick)
        // The controller went while the pass ran.
        EndPass();
    else
        BindJoystickInput();
}

// Counts one bound row. After the last of passRows it marks the pass complete, sets kPassDelay
// before the accept-or-reset choice is read, and returns true.
bool KBSelection::AdvancePass(int passRows) {
    ++bindingIndex;
    if (bindingIndex < passRows) {
        menu::PlaySound(menu::kAcceptedSound);
        return false;
    }
    waiting = false;
    complete = true;
    inputDelay = kPassDelay;
    cursor = 0;
    menu::PlaySound(menu::kDoneSound);
    return true;
}

void KBSelection::BindKey() {
    InputManager& input = InputManager::GetInstance();
    const int key = input.GetPressedKey();
    if (key == -1 || input.GetKeyState(key) != kButtonPressed)
        return;
    const int action = kActions[static_cast<size_t>(bindingIndex)].action;
    // An input that IsCodeBound reports for this device and action is refused, and the row stays
    // where it is.
    if (Controls::IsCodeBound(key, kDeviceKeyboard, action)) {
        menu::PlaySound(menu::kRefusedSound);
        std::printf("nan : %d\n", key);
        return;
    }
    // cursor is raised first, so settings names count from 1: the first key is saved as
    // kb_input01.
    ++cursor;
    Controls::AddBinding(action, ControlBinding("keyboard", key, 0));
    GameSettings::SetInt(Format("kb_input%.2d", cursor), key);
    LogLine(Format("[%d]Set as:%d", cursor, key));
    if (AdvancePass(kKeyboardRows)) {
        // The controller's bindings as the settings hold them.
        Controls::RemoveDeviceBindings(kDeviceController);
        Controls::LoadFromSettings(false);
    }
}

void KBSelection::BindJoystickInput() {
    const int code = joystick->lastPressedCode;
    if (code == -1)
        return;
    const int action = kActions[static_cast<size_t>(bindingIndex)].action;
    if (Controls::IsCodeBound(code, kDeviceController, action)) {
        menu::PlaySound(menu::kRefusedSound);
        return;
    }
    ++cursor;
    shownDevice = kDeviceController;
    const std::string methodName = Format("gp_method%.2d", cursor);
    const std::string keyName = Format("gp_key%.2d", cursor);
    const char* method = "joystick0-button";
    int value = code;
    std::string line = Format("Button: %d %s", code, keyName);
    // Axis codes are tested before hat codes because they lie above them. The stored value is
    // relative to its base, while a button keeps its code: a third input on button 5 stores
    // gp_method03 as joystick0-button and gp_key03 as 5.
    if (code >= kAxisCodeBase) {
        method = "joystick0-axis";
        value = code - kAxisCodeBase;
        line = Format("Axis: %d", code);
    } else if (code >= kHatCodeBase) {
        method = "joystick0-hat0";
        value = code - kHatCodeBase;
        line = Format("Hat: %d", code);
    }
    GameSettings::SetString(methodName, method);
    GameSettings::SetInt(keyName, value);
    Controls::AddBinding(action, ControlBinding(method, value, 0));
    LogLine(line);
    LogLine(Format("%d is : %d set as %d to %d!", bindingIndex, cursor, action, code));
    AdvancePass(kJoystickRows);
}

void KBSelection::Render() {
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    if (choosing)
        RenderDeviceChoice(screen.x);
    else
        RenderBindings(screen.x, screen.y);
}

void KBSelection::RenderDeviceChoice(int w) {
    const auto entry = [this](int32_t which, const char* key) {
        return (cursor == which ? "> " : "") + GetLocaleText(key);
    };
    font->RenderCentered(GetLocaleText("options-whatselect"), w / 2, 8, 255, 1);
    font->RenderCentered(entry(kChooseKeyboard, "options-name-keyboard"), w / 2 - 34, 50, 255, 1);
    font->RenderCentered(entry(kChooseJoystick, "options-name-joystick"), w / 2 + 34, 50, 255, 1);
    font->RenderCentered(entry(kChooseBack, "options-bacc"), w / 2, 80, 255, 1);
}

void KBSelection::RenderBindings(int w, int h) {
    shownDevice = Device();
    const char* deviceName = keyboardMode ? "options-name-keyboard" : "options-name-joystick";
    font->RenderCentered(GetLocaleText("options-controls") + " " + GetLocaleText(deviceName), w / 2, 8, 255, 1);
    controlPicture.Render(22, 25, 0.0);
    const int offset = keyboardMode ? 0 : -4;
    for (int i = 0; i < rows; ++i) {
        // Rows are 8 pixels apart with 3 more after the fourth, and 4 pixels higher for the
        // joystick: keyboard rows 3 and 4 sit at 58 and 69.
        const int y = (i < 4 ? 34 + 8 * i : 37 + 8 * i) + offset;
        // During a pass the row at cursor shows a blinking underscore, rows after it show the
        // snapshot, and rows before it show their new live bindings.
        const bool bound = waiting && i == cursor;
        const std::string name = kActions[static_cast<size_t>(i)].name;
        font->RenderText((bound ? ">  " : "* ") + name, 30, y, 255);
        if (bound) {
            if (blink)
                font->RenderText("_", 80, y, 255);
        } else {
            font->RenderText(waiting && i > cursor ? labels[static_cast<size_t>(i)] : LiveLabel(i), 80, y, 255);
        }
    }
    if (complete) {
        font->RenderCentered(GetLocaleText("options-jumpconfirm"), w / 2, h - 32, 255, 1);
        font->RenderCentered(GetLocaleText("options-pressreset"), w / 2, h - 24, 255, 1);
        return;
    }
    font->RenderCentered(GetLocaleText("options-dashtip"), w / 2, 92, 255, 1);
    const float widths[3] = {font->RenderCentered(GetLocaleText("options-rebind"), w / 2, h - 32, 255, 1).x,
                             font->RenderCentered(GetLocaleText("options-resetdefault"), w / 2, h - 24, 255, 1).x,
                             font->RenderCentered(GetLocaleText("options-close"), w / 2, h - 12, 255, 1).x};
    if (waiting || cursor < kRebind || cursor > kClose)
        return;
    const int cursorY[3] = {h - 37, h - 29, h - 17};
    // The cursor sits 14 pixels left of the chosen entry's left edge, found from the width that
    // its rendering returned.
    cursorSprite.Render(w / 2 - static_cast<int>(widths[cursor]) / 2 - 14, cursorY[cursor], 0.0);
}
