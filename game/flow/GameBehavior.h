#pragma once
// The game's side of the engine's hooks: pre-init (presence, start flags,
// the log's header), start-up, the per-frame overlay (speedrun timer and
// frame rate) and the close. The hooks it leaves alone are the engine's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behavior.h"
#include "engine/text/CustomFont.h"

// What the command line asks of the start-up. The arguments are read in
// order; after "--level" the next argument is the level file and ends the
// reading, so nothing after it counts.
struct StartSwitches {
    bool speedrunTimer = false;  // "-sr"
    bool frameRate = false;      // "-fps"
    bool levelGiven = false;
    std::string levelFile;
};
StartSwitches ScanStartSwitches(const std::vector<std::string>& args);

// The speedrun time as the overlay shows it: minutes (not wrapped at 60),
// seconds and thousandths, as in 62' 03'' 456'''.
std::string FormatSpeedrunTime(uint32_t milliseconds);

class GameBehavior : public DefaultBehavior {
public:
    static GameBehavior& GetInstance();

    // The game's start-up: packages, settings and bindings, volumes, the
    // display, the command-line switches, the shaders, the scripts' own
    // loading, then the title screen; or, with "--level FILE", that level
    // at once. Always true.
    bool OnLoad() override;
    // Lets go of the game's package, then closes what the engine's hook closes.
    void OnClose() override;
    void OnPostRender() override;
    // Every engine service but the thread pool.
    bool OnPreInit() override;

    // Every service bit but the thread pool's.
    static constexpr uint32_t kStartFlags = 0xFDFF;

    // The game's script API lies above the game: the program hands its
    // registration in before start-up, and OnLoad runs it once, after the
    // settings are read and before the command-line switches are handled.
    // Null: the scripts get no game API.
    using ScriptApiRegistrar = void (*)();
    static void SetScriptApiRegistrar(ScriptApiRegistrar registrar);

    bool showSpeedrunTimer = false;
    bool showFrameRate = false;
    // The settings' "master0" and "master1" (levels 0 to 10, default 10)
    // onto the effects and music channels, as volumes 0 to 128.
    static void ApplySavedVolumes();

    // The menu font: made by the start-up, or when the overlay first needs
    // it after a start straight into a level.
    std::unique_ptr<CustomFont> menuFont;

private:
    GameBehavior() = default;
    // The settings file and the bindings it holds; the default bindings
    // (written to the file) when either cannot be read.
    void LoadSettingsAndBindings();
    void LogDisplayLines();
    CustomFont* MenuFont();
};
