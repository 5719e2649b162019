#pragma once
// The screen options: the window scale, the palette mode and vsync, and a
// row to go back. A new window scale shows at once but goes back by itself
// unless it is confirmed within ten seconds; the palette and vsync take
// effect at once. Closing stores all three and writes the settings file.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GenericState.h"
#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/text/CustomFont.h"

class ScreenOptions : public State {
public:
    enum Row : int32_t { kRowScale = 0, kRowPalette = 1, kRowVsync = 2, kRowBack = 3, kRowCount = 4 };
    // Time an unconfirmed scale stays, in time steps (ten seconds).
    static constexpr float kRevertTime = 100.0f;
    static constexpr int32_t kFullScreen = 5;
    static constexpr int32_t kPaletteModes = 10;  // 0 dynamic, 1 to 9 fixed

    ScreenOptions();
    // Stores the scale shown, the palette mode and vsync, and saves.
    ~ScreenOptions() override;
    void Update(float dt) override;
    void Render() override;
    void Begin() override {}
    void Finish() override {}

    // The scales offered, in the order left and right step through them:
    // 1, 2, 4, 5 (full screen) and round. A scale between two of them (3)
    // steps to its neighbours, so every stored scale can be changed.
    static int32_t StepScale(int32_t scale, bool right);

    // The value texts of the rows as drawn.
    std::string ScaleText() const;
    std::string PaletteText() const;
    std::string VsyncText() const;

    int32_t GetCursor() const { return cursor; }
    int32_t GetAppliedScale() const { return appliedScale; }
    int32_t GetChosenScale() const { return chosenScale; }
    int32_t GetPaletteMode() const { return paletteMode; }
    int32_t GetVsync() const { return vsync; }
    float GetRevertTimer() const { return revertTimer; }

private:
    void ToggleVsync();
    void StepRow(bool right);

    // The scale in force and accepted, and the one shown and tried; they
    // differ while a change waits for its confirmation.
    int32_t appliedScale = 0;
    int32_t chosenScale = 0;
    float revertTimer = 0.0f;
    int32_t paletteMode = 0;
    int32_t vsync = 0;
    int32_t cursor = kRowScale;
    Sprite cursorSprite;
    // The palette preview: the robot dog walking.
    Sprite heroSheet;
    Animation heroAnimation;
    std::unique_ptr<CustomFont> font;
};
