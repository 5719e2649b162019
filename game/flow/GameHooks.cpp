#include "game/flow/GameHooks.h"

#include "engine/core/CrashHandler.h"
#include "engine/core/Game.h"
#include "engine/input/SettingsStore.h"
#include "game/actors/ComboStatus.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameWideState.h"
#include "objects/PlayContext.h"

namespace {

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

class GamePlayContext final : public PlayContext {
public:
    int32_t CollisionGroup() override { return collisionPoolId; }
    bool ParticlesFrozen() override { return comboState != 0 && comboStatus.pauseParticles; }
    GameObject* Hero() override { return currentPlayer; }
    int32_t LevelSaveIndex() override { return CurrentLevelSaveIndex(); }
    int32_t* SavedValue(int32_t index) override {
        constexpr int32_t kEntries = static_cast<int32_t>(std::size(savedStorage));
        return index >= 0 && index < kEntries ? &savedStorage[index] : nullptr;
    }
};

}  // namespace

void InstallGameHooks() {
    static SettingsFileStore settings;
    static GamePlayContext play;
    SetSettingsStore(&settings);
    SetPlayContext(&play);
    Game::SetPlayTimeCounter(&countGameplay, &savedStorage[1]);
    SetCrashReportValues({&palletName, &levelName, &playerId});
}
