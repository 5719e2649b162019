/*
 * Hooks the game-wide state into the layers below it. The play context answers every question from
 * GameWide() and tells it when an object goes, a state-deletion listener drops a deleted level
 * from it, and the engine gets pointers into it for play time and crash reports. InstallWorldHooks
 * installs all of these in one call.
 */
#include "game/world/WorldHooks.h"

#include "engine/core/CrashReport.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "game/world/GameWideState.h"
#include "objects/PlayContext.h"

namespace {

class GamePlayContext final : public PlayContext {
public:
    int32_t CollisionGroup() override { return GameWide().collisionPoolId; }
    bool ParticlesFrozen() override {
        const GameWideState& state = GameWide();
        // Frozen only while a combo runs (comboState non-zero) and that combo's status asks for
        // paused particles.
        return state.comboState != 0 && state.comboStatus.pauseParticles;
    }
    GameObject* Hero() override { return GameWide().currentPlayer; }
    int32_t LevelSaveIndex() override { return GameWide().levelProgressIndex; }
    int32_t* SavedValue(int32_t index) override {
        int32_t* values = GameWide().savedStorage;
        // Any index outside 0 to kSavedValues − 1 gives null instead of a pointer past the store;
        // for example, index kSavedValues gives null.
        return index >= 0 && index < GameWideState::kSavedValues ? &values[index] : nullptr;
    }
    void ObjectDeleted(const GameObject* object) override { GameWide().ForgetObject(object); }
};

void ForgetDeletedLevel(const GenericState* state) {
    GameWide().ForgetLevel(state);
}

}  // namespace

void InstallWorldHooks() {
    // Never destroyed: objects deleted while the process ends still reach
    // the context.
    static GamePlayContext* const play = new GamePlayContext();
    SetPlayContext(play);
    SetStateDeletionListener(ForgetDeletedLevel);
    GameWideState& state = GameWide();
    Game::SetPlayTimeCounter(&state.countGameplay, &state.savedStorage[1]);
    SetCrashReportValues({&state.palletName, &state.levelName, &state.playerId});
}
