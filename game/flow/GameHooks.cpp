#include "game/flow/GameHooks.h"

#include "engine/core/CrashReport.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/input/SettingsStore.h"
#include "game/flow/DisplaySettings.h"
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
    int32_t CollisionGroup() override { return GameWide().collisionPoolId; }
    bool ParticlesFrozen() override {
        const GameWideState& state = GameWide();
        return state.comboState != 0 && state.comboStatus.pauseParticles;
    }
    GameObject* Hero() override { return GameWide().currentPlayer; }
    int32_t LevelSaveIndex() override { return GameWide().levelProgressIndex; }
    int32_t* SavedValue(int32_t index) override {
        int32_t* values = GameWide().savedStorage;
        return index >= 0 && index < GameWideState::kSavedValues ? &values[index] : nullptr;
    }
    void ObjectDeleted(const GameObject* object) override { GameWide().ForgetObject(object); }
};

void ForgetDeletedLevel(const GenericState* state) {
    GameWide().ForgetLevel(state);
}

}  // namespace

void InstallGameHooks() {
    // Never destroyed: objects deleted while the process ends still reach
    // the context.
    static SettingsFileStore settings;
    static GamePlayContext* const play = new GamePlayContext();
    SetSettingsStore(&settings);
    SetPlayContext(play);
    SetStateDeletionListener(ForgetDeletedLevel);
    GameWideState& state = GameWide();
    Game::SetPlayTimeCounter(&state.countGameplay, &state.savedStorage[1]);
    Game::SetVsyncStep(ApplyVsyncSetting);
    SetCrashReportValues({&state.palletName, &state.levelName, &state.playerId});
}
