/*
 * Hooks the game into the engine's start-up, frame and close. OnPreInit writes the log header and
 * start flags. OnLoad mounts the packages, reads the settings and bindings, applies volumes,
 * display scale and palette mode, and runs the script registrar. It then either pushes the level
 * named on the command line, or builds the shaders, runs the scripts' "finishLoad" and pushes the
 * title screen. OnPostRender stacks the speedrun timer and frame rate in the bottom right corner,
 * making the menu font on demand.
 */
#include "game/flow/GameBehavior.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/image/Sprite.h"
#include "engine/io/ResourceManager.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenManager.h"
#include "engine/audio/Sound.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "game/flow/DisplaySettings.h"
#include "game/world/GameShaders.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/menus/Title.h"
#include "script/runtime/LuaCaller.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/world/Palette.h"
#include "game/flow/RichPresence.h"
#include "game/flow/menus/MenuCommon.h"

namespace {

// Set by SetScriptApiRegistrar; while null, OnLoad skips the call.
GameBehavior::ScriptApiRegistrar scriptApiRegistrar = nullptr;

// The game's packages and their aliases, in mounting order.
constexpr const char* kPackages[][2] = {
    {"data.kelp", "kestrun"}, {"pallet.kelp", "pallet"}, {"snd.kelp", "sound"}, {"bgm.kelp", "bgmusic"}};
// The prefix is the alias given to data.kelp below, so OnLoad sets the icon only after mounting
// the packages.
constexpr const char* kWindowIcon = "kestrun:icone16.png";

// Draws the text over a box in the darkest palette colour, in the bottom
// right corner, raised by `above` pixels; answers the box's height.
int DrawCornerText(CustomFont& font, const std::string& text, int above) {
    // Placement uses the logical screen size, not the window's.
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    const GenericPoint<float> size = font.GetSizes(text);
    const float lift = static_cast<float>(above);
    const uint8_t* box = CurrentPalette().clearColor;
    // Each edge is truncated to whole pixels, and the box reaches one pixel left of and above the
    // text. For example, 40×8 text on a 160×144 screen with `above` 0 gives a box at (119,135) of
    // 41×9, with the text at (120,136).
    DrawSquareColor({static_cast<float>(static_cast<int>(w - size.x - 1.0f)),
                     static_cast<float>(static_cast<int>(h - size.y - 1.0f - lift)),
                     static_cast<float>(static_cast<int>(size.x + 1.0f)),
                     static_cast<float>(static_cast<int>(size.y + 1.0f))},
                    box[0], box[1], box[2], 255, false, 0.0f);
    font.RenderText(text, static_cast<int>(w - size.x), static_cast<int>(h - size.y - lift), 255);
    // The height plus one is what the next call passes as `above`, so a second line sits right
    // over the first.
    return static_cast<int>(size.y + 1.0f);
}

}  // namespace

// For example, {"-sr","--level","a.lvl","-fps"} gives the timer and level "a.lvl" but no frame
// rate. A trailing "--level" with nothing after it leaves levelGiven false. Unknown arguments are
// ignored.
StartSwitches ScanStartSwitches(const std::vector<std::string>& args) {
    StartSwitches switches;
    bool levelExpected = false;
    for (const std::string& arg : args) {
        if (levelExpected) {
            switches.levelGiven = true;
            switches.levelFile = arg;
            break;
        }
        if (arg == "--level")
            levelExpected = true;
        else if (arg == "-sr")
            switches.speedrunTimer = true;
        else if (arg == "-fps")
            switches.frameRate = true;
    }
    return switches;
}

// "%.2u" pads to two digits with zeros. For example, 65007 ms gives 65 s, read as "01' 05''
// 007'''".
std::string FormatSpeedrunTime(uint32_t milliseconds) {
    const uint32_t seconds = milliseconds / 1000;
    return Format("%.2u' %.2u'' %.3u'''", seconds / 60, seconds % 60, milliseconds % 1000);
}

void GameBehavior::SetScriptApiRegistrar(ScriptApiRegistrar registrar) {
    scriptApiRegistrar = registrar;
}

// Called before the local static is built, so the engine's behavior is constructed first.
GameBehavior& GameBehavior::GetInstance() {
    // The engine's own behavior is what the hooks left alone fall back on.
    DefaultBehavior::GetInstance();
    static GameBehavior instance;
    return instance;
}

bool GameBehavior::OnPreInit() {
    StartPresence();
    // The game's flags replace whatever the engine held before start-up reads them.
    StartFlags() = kStartFlags;
    for (const char* line : {"This log file contains:", "Information about the game running", "Frame time and fps",
                             "Any user information here are just where the game is running, command line "
                             "arguments and screen size",
                             "Have fun!"}) {
        ConsoleWriteText(line);
        ConsoleWriteText("\n");
    }
    return true;
}

// Settings are read before the volumes, scale and palette mode that use them. The palette mode is
// only recorded here, with no reload.
bool GameBehavior::OnLoad() {
    UpdateMenuPresence();
    Game::FrameRateCap = 200;
    ResourceManager& resources = ResourceManager::GetInstance();
    for (const auto& [file, alias] : kPackages)
        resources.Load(file, alias);
    ConfigManager& config = ConfigManager::GetInstance();
    config.SetWindowIcon(kWindowIcon);
    LoadSettingsAndBindings();
    ApplySavedVolumes();
    ApplyResolution(-1);
    ApplyPaletteMode(-1, false);
    LogDisplayLines();
    if (scriptApiRegistrar)
        scriptApiRegistrar();

    // A switch can only turn an overlay on; one already on stays on.
    const StartSwitches switches = ScanStartSwitches(config.GetArgs());
    showSpeedrunTimer = showSpeedrunTimer || switches.speedrunTimer;
    showFrameRate = showFrameRate || switches.frameRate;
    if (switches.levelGiven) {
        // Straight into the level: no title, palette program, "finishLoad"
        // or menu font; the frame applies vsync.
        Game::Engine().PushState(new GameLevel(switches.levelFile, false, -1));
        return DefaultBehavior::OnLoad();
    }

    mobBlinkShader.Load(shaders::kVertex, shaders::kMobBlink);
    mainColorShader.Load(shaders::kVertex, shaders::kMainColor);
    // mainColorShader is a reference to CurrentPaletteShader, so this installs the palette program
    // that was just loaded.
    ScreenManager::GetInstance().SetProgram(mainColorShader);
    CallLuaGlobal("finishLoad");
    // Applies vsync once; the engine's per-frame step then does nothing until SetVsync asks again.
    ApplyVsyncSetting();
    Game::Engine().PushState(new Title());
    // Built here so that MenuFont does not have to build it on the first overlay frame.
    menuFont = std::make_unique<CustomFont>(menu::kFontTable);
    menuFont->SetSprite(Sprite(menu::kFontSheet, 1, 1, kTextureDefault, 1.0f));
    return DefaultBehavior::OnLoad();
}

void GameBehavior::LoadSettingsAndBindings() {
    // Bindings are cleared first, so no earlier bindings survive a failed or partial load.
    Controls::Clear();
    if (!GameSettings::Load()) {
        GameSettings::Clear();
        ConsoleWriteText("Cannot find settings.\n");
        ConsoleWriteText("Set inputs\n");
        Controls::ResetToDefaults();
        return;
    }
    // Both loads must succeed; when the first fails, the second is not tried and the defaults
    // replace everything.
    if (Controls::LoadFromSettings(true) && Controls::LoadFromSettings(false)) {
        ConsoleWriteText("Inputs set from file.\n");
        return;
    }
    ConsoleWriteText("Unknow input set.\n");
    Controls::ResetToDefaults();
}

// Each level is multiplied by 12.8 and truncated, then clamped to 0..255. So 10 gives 128, 3 gives
// 38, a stored 25 gives 255 and a negative level gives 0. "master0" feeds channel 0 and "master1"
// channel 1.
void GameBehavior::ApplySavedVolumes() {
    // Levels 0 to 10 of the settings to OpenAL's 0 to 128.
    for (const auto& [name, channel] : {std::pair{"master0", 0}, std::pair{"master1", 1}}) {
        const double level = static_cast<double>(GameSettings::GetInt(name, 10));
        Sound::SetChannelVolume(static_cast<uint8_t>(std::clamp(std::trunc(level * 12.8), 0.0, 255.0)), channel);
    }
}

void GameBehavior::LogDisplayLines() {
    const SDL_DisplayMode& mode = ScreenManager::GetInstance().GetDisplayMode();
    const GenericPoint<int> screen = ConfigManager::GetInstance().GetLogicalSize();
    const int joysticks = static_cast<int>(InputManager::GetInstance().GetJoysticks().size());
    Console& console = Console::GetInstance(true);
    console.PrintLine(Format("Started with display %d x %d", mode.w, mode.h));
    console.PrintLine(Format("Started with screen %d x %d", screen.x, screen.y));
    console.PrintLine(Format("There are %d joysticks found", joysticks));
}

void GameBehavior::OnClose() {
    // The font's picture goes while the window's context still exists.
    menuFont.reset();
    // Unloads only the "kestrun" package; the others are left to the engine's close.
    ResourceManager::GetInstance().Unload("kestrun");
    DefaultBehavior::OnClose();
}

// Built the same way as in OnLoad, so both start paths end with the same font.
CustomFont* GameBehavior::MenuFont() {
    if (!menuFont) {
        menuFont = std::make_unique<CustomFont>(menu::kFontTable);
        menuFont->SetSprite(Sprite(menu::kFontSheet, 1, 1, kTextureDefault, 1.0f));
    }
    return menuFont.get();
}

// The timer takes the bottom line and the frame rate goes above it. With the timer off, the frame
// rate takes the bottom line.
void GameBehavior::OnPostRender() {
    if (!showSpeedrunTimer && !showFrameRate)
        return;
    CustomFont& font = *MenuFont();
    int above = 0;
    if (showSpeedrunTimer) {
        // savedStorage holds signed values; a negative one wraps to a large unsigned time.
        const uint32_t played = static_cast<uint32_t>(GameWide().savedStorage[1]);
        above = DrawCornerText(font, FormatSpeedrunTime(played), 0);
    }
    if (showFrameRate) {
        const int fps = static_cast<int>(ScreenManager::GetInstance().GetFPS());
        DrawCornerText(font, "fps: " + std::to_string(fps) + "\n", above);
    }
}
