/*
 * Wires the game into the lower layers once. It installs the world hooks, a settings store that
 * routes every read, write and save to GameSettings, and the engine's per-frame vsync step. It
 * then sets the level context and the actor makers. The store is a function-local static, so the
 * pointer handed to SetSettingsStore stays valid until the process ends.
 */
#include "game/flow/GameHooks.h"

#include "engine/core/Game.h"
#include "engine/input/SettingsStore.h"
#include "game/flow/DisplaySettings.h"
#include "game/flow/GameSettings.h"
#include "game/flow/level/GameLevelContext.h"
#include "game/flow/map/ActorFactories.h"
#include "game/world/LevelContext.h"
#include "game/world/WorldHooks.h"

namespace {

// Each call is forwarded unchanged, so a GetInt here also enters a missing name with its default.
class SettingsFileStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& name, int32_t defaultValue) override {
        return GameSettings::GetInt(name, defaultValue);
    }
    bool SetInt(const std::string& name, int32_t value) override { return GameSettings::SetInt(name, value); }
    std::string GetString(const std::string& name, const std::string& defaultValue) override {
        return GameSettings::GetString(name, defaultValue);
    }
    bool SetString(const std::string& name, const std::string& text) override {
        return GameSettings::SetString(name, text);
    }
    bool Save() override { return GameSettings::Save(); }
};

}  // namespace

void InstallGameHooks() {
    static SettingsFileStore settings;
    InstallWorldHooks();
    SetSettingsStore(&settings);
    Game::SetVsyncStep(ApplyVsyncSetting);
    SetLevelContext(&GameLevelContext());
    InstallActorMakers();
}
