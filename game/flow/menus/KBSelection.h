#pragma once
// The controls screen: first the keyboard or the controller is chosen,
// then the screen lists that device's binding of each action and can
// rebind all of them in one pass, give the device its default bindings or
// close. A pass takes the actions in row order, refuses an input that is
// bound already and, once complete, is accepted with jump (saved and in
// force) or thrown away with any other input (the defaults instead).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GenericState.h"
#include "engine/image/Sprite.h"
#include "engine/input/ControlBinding.h"
#include "engine/text/CustomFont.h"

class JoystickRecord;

// The label of one binding as the screen shows it, in lower case. A key:
// its name, looked up as a locale text and put into the locale text
// "options-key" in place of its "%s". A controller input (in the input
// manager's joystick codes): "joy key N", "dpad N" or "joy axis N".
std::string BindingLabel(bool keyboard, int code);

class KBSelection : public State {
public:
    struct ActionRow {
        const char* name;
        int action;
    };
    // The rows and their actions; the keyboard shows and rebinds the first
    // six, the controller the first seven.
    static constexpr std::array<ActionRow, 8> kActions = {{{"up", kActionUp},
                                                          {"down", kActionDown},
                                                          {"left", kActionLeft},
                                                          {"right", kActionRight},
                                                          {"jump", kActionA},
                                                          {"attack", kActionX},
                                                          {"pause", kActionPause},
                                                          {"select", kActionSelect}}};
    static constexpr int kKeyboardRows = 6;
    static constexpr int kJoystickRows = 7;
    // The menu's entries.
    enum Entry : int32_t { kRebind = 0, kReset = 1, kClose = 2 };
    // The device choice's entries.
    enum Choice : int32_t { kChooseKeyboard = 0, kChooseJoystick = 1, kChooseBack = 2 };
    static constexpr float kOpenDelay = 2.0f;
    static constexpr float kPassDelay = 5.0f;
    static constexpr float kBlinkTime = 9.0f;

    KBSelection();
    // The pictures and the font of this visit go with it.
    ~KBSelection() override;
    void Update(float dt) override;
    void Render() override;
    void Begin() override {}
    void Finish() override {}

    // Rows, shown device and labels for the device being edited; the
    // cursor and the pass start again.
    void RebuildLabels();

    bool IsChoosing() const { return choosing; }
    bool IsKeyboardMode() const { return keyboardMode; }
    bool IsWaiting() const { return waiting; }
    bool IsComplete() const { return complete; }
    int32_t GetCursor() const { return cursor; }
    int32_t GetBindingIndex() const { return bindingIndex; }
    int32_t GetRows() const { return rows; }
    int32_t GetShownDevice() const { return shownDevice; }
    const std::string& GetLabel(int row) const { return labels[static_cast<size_t>(row)]; }
    // The label of the row's action as bound now, for the shown device.
    std::string LiveLabel(int row) const;

private:
    int Device() const { return keyboardMode ? kDeviceKeyboard : kDeviceController; }
    void RecordLabels();
    // The device's default bindings, in the settings and in force.
    void RestoreDefaults();
    void UpdateDeviceChoice(float dt);
    void UpdateMenu();
    void UpdatePass();
    void BindKey();
    void BindJoystickInput();
    // One row bound: the next one waits, or (true) the pass is complete.
    bool AdvancePass(int passRows);
    void EndPass();
    void RenderDeviceChoice(int w);
    void RenderBindings(int w, int h);

    std::unique_ptr<CustomFont> font;
    Sprite controlPicture;
    Sprite cursorSprite;
    bool choosing = true;
    bool keyboardMode = false;
    int32_t cursor = 0;
    int32_t bindingIndex = 0;
    bool waiting = false;
    bool complete = false;
    float inputDelay = 0.0f;
    float blinkTimer = kBlinkTime;
    bool blink = false;
    int32_t rows = kJoystickRows;
    std::array<std::string, 10> labels;
    // The controller the input manager has in its first slot, taken every
    // frame; null when there is none.
    JoystickRecord* joystick = nullptr;
    int32_t shownDevice = kDeviceKeyboard;
};
