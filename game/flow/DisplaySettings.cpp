#include "game/flow/DisplaySettings.h"

#include <SDL.h>

#include <algorithm>

#include "engine/image/ColorReplacer.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/world/Palette.h"

namespace {

constexpr int32_t kBaseWidth = 160;
constexpr int32_t kBaseHeight = 144;
constexpr int32_t kFullScreen = 5;
constexpr int32_t kDefaultScale = 4;
constexpr int32_t kVsyncPending = -1;

int32_t vsyncRequest = kVsyncPending;
SwapIntervalFunction swapInterval = nullptr;
CurrentSwapIntervalFunction currentSwapInterval = nullptr;

void LogLine(const std::string& text) {
    Console::GetInstance(true).PrintLine(text);
}

bool AskSwapInterval(int interval) {
    if ((swapInterval ? swapInterval(interval) : SDL_GL_SetSwapInterval(interval)) == 0)
        return true;
    // A driver without swap control (X servers without the extension)
    // refuses every request, even for the interval it already runs at.
    // Counting that as a failure would flip the stored setting on every
    // start and log a failure each time for a mode the picture already has.
    return (currentSwapInterval ? currentSwapInterval() : SDL_GL_GetSwapInterval()) == interval;
}

// Places the window over the whole of its display, at the size desktop full
// screen gives it.
void CoverDisplay(SDL_Window* window) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_Rect bounds{};
    SDL_DisplayMode desktop{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) {
        // A display that says nothing of itself: the default window.
        SDL_SetWindowSize(window, kBaseWidth * kDefaultScale, kBaseHeight * kDefaultScale);
        return;
    }
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
}

}  // namespace

void ApplyResolution(int32_t scale) {
    if (scale < 1)
        scale = GameSettings::GetInt("resolution", kDefaultScale);
    LogLine("The game scaling is " + std::to_string(scale) + "x");
    if (scale < 1 || scale > kFullScreen) {
        LogLine("Wrong scaler set? " + std::to_string(kDefaultScale) + "x");
        GameSettings::SetInt("resolution", kDefaultScale);
        GameSettings::Save();
        scale = kDefaultScale;
    }
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_Window* window = screen.GetWindow();
    if (scale == kFullScreen) {
        // The window first covers its display itself. A display without a
        // window manager leaves the full-screen request below unanswered
        // while SDL reports the window at the display's size from then on:
        // the picture, fitted to that size, would be drawn into the old
        // window, cut and off centre.
        if (window)
            CoverDisplay(window);
        screen.SetFullscreen(true);
        if (window)
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    screen.SetFullscreen(false);
    if (!window)
        return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, kBaseWidth * scale, kBaseHeight * scale);
    // The window was placed for its old size: a bigger one would reach off
    // the screen.
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void ApplyPaletteMode(int32_t mode, bool reload) {
    if (mode < 0)
        mode = GameSettings::GetInt("palletmode", 0);
    LogLine("The game mode pallet is " + std::to_string(mode));
    CurrentPalette().mode = mode;
    if (!reload)
        return;
    // Only the game-wide colours are wanted; the replacer goes.
    ColorReplacer scratch;
    LoadPalette(scratch, mode > 0 ? PaletteFileName(mode) : GameWide().palletName);
}

void ApplyVsyncSetting() {
    if (vsyncRequest != kVsyncPending)
        return;
    const int32_t value = GameSettings::GetInt("vsync", 0);
    vsyncRequest = value;
    LogLine("V-sync is set to " + std::to_string(value));
    bool applied;
    if (value == 1) {
        applied = AskSwapInterval(-1);
        if (applied)
            return;
        LogLine("Failed adaptative vsync");
        applied = AskSwapInterval(1);
    } else {
        applied = AskSwapInterval(0);
    }
    if (applied)
        return;
    LogLine("Failed to update vsync mode.");
    GameSettings::SetInt("vsync", value == 1 ? 0 : 1);
    GameSettings::Save();
}

void SetVsync(int32_t value) {
    if (value < 0)
        value = GameSettings::GetInt("vsync", 0);
    vsyncRequest = kVsyncPending;
    GameSettings::SetInt("vsync", value);
    GameSettings::Save();
}

int32_t GetVsyncRequest() {
    return vsyncRequest;
}

void SetSwapIntervalFunction(SwapIntervalFunction function, CurrentSwapIntervalFunction current) {
    swapInterval = function;
    currentSwapInterval = current;
}
