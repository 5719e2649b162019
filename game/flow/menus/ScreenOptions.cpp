/*
 * Runs the screen options as one state: the constructor reads the scale, palette mode and vsync
 * from the settings and repairs a bad scale, Update polls input each frame and steps or confirms
 * the row under the cursor, and Render measures each row's drawn text to place the cursor. A new
 * scale is tried at once while appliedScale keeps the accepted one, and revertTimer counts down
 * for as long as the two differ. The palette and vsync changes go to the settings at once, and the
 * destructor writes all three values and saves the file.
 */
#include "game/flow/menus/ScreenOptions.h"

#include <cmath>
#include <iterator>

#include "engine/input/Controls.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "game/flow/DisplaySettings.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Locale.h"
#include "game/flow/menus/MenuCommon.h"

namespace {
// Used when the setting is missing or outside 1 to kFullScreen.
constexpr int32_t kDefaultScale = 4;
// Must stay in ascending order: StepScale searches it forwards for the next larger scale and
// backwards for the next smaller one.
constexpr int32_t kOfferedScales[] = {1, 2, 4, ScreenOptions::kFullScreen};
constexpr const char* kHeroSheet = "kestrun:dogsheet.png";

// Where the rows are drawn: texts centred on x 80, the cursor left of the
// row's value.
constexpr int kCentreX = 80;
// Indexed by Row; each value is five pixels above the y at which Render draws that row's text (56,
// 76, 96, 111).
constexpr int kCursorY[ScreenOptions::kRowCount] = {51, 71, 91, 106};
}  // namespace

ScreenOptions::ScreenOptions() {
    font = menu::MakeFont(assetManager);
    cursorSprite = assetManager.MakeSprite(menu::kCursorPicture);
    heroSheet = assetManager.MakeSprite(kHeroSheet);
    heroAnimation.SetGridSize(16.0f, 32.0f);
    heroAnimation.SetAnimation(1, 4, 1.8f);

    chosenScale = GameSettings::GetInt("resolution", kDefaultScale);
    paletteMode = GameSettings::GetInt("palletmode", 0);
    vsync = GameSettings::GetInt("vsync", 0);
    // A stored 3 passes this check even though it is not offered; StepScale still steps it to 2 or
    // 4.
    if (chosenScale > kFullScreen || chosenScale < 1) {
        Console::GetInstance(true).PrintLine("Wrong scaler set? " + std::to_string(kDefaultScale) + "x");
        chosenScale = kDefaultScale;
    }
    // Taken after the repair: a stored scale out of range would otherwise
    // count as a change waiting to be reverted, and the revert would bring
    // the bad value back into the menu and the file.
    appliedScale = chosenScale;
}

ScreenOptions::~ScreenOptions() {
    GameSettings::SetInt("resolution", chosenScale);
    GameSettings::SetInt("palletmode", paletteMode);
    GameSettings::SetInt("vsync", vsync);
    // Saved only after all three SetInt calls, so the file gets every value together.
    GameSettings::Save();
    // The pictures of this visit go with it.
    font.reset();
    // The font is dropped first because its sheet was made from this screen's asset manager, which
    // Erase empties.
    assetManager.Erase();
}

// Right gives the first offered scale above the given one, and left the last one below it, both
// wrapping round: right from 2 gives 4, right from 5 finds nothing larger and gives 1, and left
// from 1 gives 5.
int32_t ScreenOptions::StepScale(int32_t scale, bool right) {
    if (right) {
        for (int32_t offered : kOfferedScales)
            if (offered > scale)
                return offered;
        return kOfferedScales[0];
    }
    for (auto it = std::rbegin(kOfferedScales); it != std::rend(kOfferedScales); ++it)
        if (*it < scale)
            return *it;
    return *std::rbegin(kOfferedScales);
}

// Any value other than 0 becomes 0, so the result is always 0 or 1.
void ScreenOptions::ToggleVsync() {
    vsync = vsync == 0 ? 1 : 0;
    SetVsync(vsync);
}

// A close request is checked before anything else so that no input is handled on the closing
// frame. The revert countdown runs before input, so a confirm in the same frame as the timeout
// comes too late.
void ScreenOptions::Update(float dt) {
    if (menu::CloseRequested()) {
        finished = true;
        return;
    }
    heroAnimation.Update(dt);
    // The member is overwritten from the settings every frame, so the row shows the stored value.
    vsync = GameSettings::GetInt("vsync", 0);
    // The countdown uses dt units against kRevertTime (100). When it runs out, the accepted scale
    // is shown again and stored before ApplyResolution(-1), the same order that the confirm path
    // uses.
    if (appliedScale != chosenScale) {
        revertTimer -= dt;
        if (revertTimer <= 0.0f) {
            chosenScale = appliedScale;
            GameSettings::SetInt("resolution", chosenScale);
            ApplyResolution(-1);
        }
    }
    if (Controls::IsPressed(kActionDown)) {
        // Both directions wrap: down from back goes to scale, and up from scale goes to back.
        cursor = cursor >= kRowBack ? kRowScale : cursor + 1;
        menu::PlaySound(menu::kCursorSound);
    }
    if (Controls::IsPressed(kActionUp)) {
        cursor = cursor <= kRowScale ? kRowBack : cursor - 1;
        menu::PlaySound(menu::kCursorSound);
    }
    if (menu::ConfirmPressed()) {
        menu::PlaySound(menu::kConfirmSound);
        if (cursor == kRowScale) {
            // Accepting makes the two scales equal, which stops the countdown. Confirm does
            // nothing on the palette row.
            appliedScale = chosenScale;
            GameSettings::SetInt("resolution", chosenScale);
            ApplyResolution(-1);
        } else if (cursor == kRowVsync) {
            ToggleVsync();
        } else if (cursor == kRowBack) {
            finished = true;
            return;
        }
    }
    const bool left = Controls::IsPressed(kActionLeft);
    if (left || Controls::IsPressed(kActionRight)) {
        // On the back row, left or right leaves like confirm. The return keeps the back test below
        // from running.
        if (cursor == kRowBack) {
            finished = true;
            return;
        }
        StepRow(!left);
    }
    if (menu::BackPressed())
        finished = true;
}

// Vsync toggles whichever way is pressed. The palette mode wraps round 0 to 9: left from 0 gives
// 9, and right from 9 gives 0.
void ScreenOptions::StepRow(bool right) {
    if (cursor == kRowVsync) {
        ToggleVsync();
    } else if (cursor == kRowPalette) {
        paletteMode += right ? 1 : -1;
        if (paletteMode < 0)
            paletteMode = kPaletteModes - 1;
        else if (paletteMode >= kPaletteModes)
            paletteMode = 0;
        ApplyPaletteMode(paletteMode, true);
        GameSettings::SetInt("palletmode", paletteMode);
    } else if (cursor == kRowScale) {
        chosenScale = StepScale(chosenScale, right);
        // Every step restarts the full countdown, so the timer runs from the last step;
        // appliedScale stays the old value until a confirm.
        revertTimer = kRevertTime;
        ApplyResolution(chosenScale);
    }
}

std::string ScreenOptions::ScaleText() const {
    // Full screen shows the bracketed locale text; any other scale shows as in "[2x]".
    if (chosenScale == kFullScreen)
        return "[" + GetLocaleText("options-fullscreen") + "]";
    return "[" + std::to_string(chosenScale) + "x]";
}

std::string ScreenOptions::PaletteText() const {
    // Mode 0 is the dynamic palette; for example, mode 3 reads "[pallet: fixed 3]".
    return paletteMode == 0 ? std::string("[pallet: dynamic]") : Format("[pallet: fixed %d]", paletteMode);
}

std::string ScreenOptions::VsyncText() const {
    return vsync == 1 ? "vsync [x]" : "vsync [ ]";
}

void ScreenOptions::Render() {
    // RenderCentered returns the drawn size, and its x is kept per row to place the cursor.
    const auto centred = [this](const std::string& text, int y) {
        return font->RenderCentered(text, kCentreX, y, 255, 1);
    };
    centred(GetLocaleText("options-resolution"), 48);
    float widths[kRowCount];
    widths[kRowScale] = centred(ScaleText(), 56).x;
    widths[kRowPalette] = centred(PaletteText(), 76).x;
    if (paletteMode != 0)
        heroAnimation.Render(static_cast<float>(kCentreX) + widths[kRowPalette] / 2.0f, 54.0f, heroSheet, 0, 0.0f);
    widths[kRowVsync] = centred(VsyncText(), 96).x;
    widths[kRowBack] = centred(GetLocaleText("options-bacc"), 111).x;
    // The cursor goes 14 pixels left of the row text's left edge: a width of 30 gives 80 - 15 - 14
    // = 51.
    const int x = static_cast<int>(std::trunc(static_cast<float>(kCentreX) - widths[cursor] / 2.0f - 14.0f));
    cursorSprite.Render(x, kCursorY[cursor], 0.0);
}
