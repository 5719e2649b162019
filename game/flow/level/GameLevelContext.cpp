/*
 * Gives actors the running level through the LevelContext interface. A single RunningGameLevel
 * object forwards each call to GameLevel::Current() and looks it up again every time, so it always
 * reaches whichever level is current at that moment. While no level runs, the calls do nothing or
 * answer false, a zero corner or a null pointer.
 */
#include "game/flow/level/GameLevelContext.h"

#include "game/flow/level/GameLevel.h"
#include "game/world/LevelContext.h"
#include "objects/pool/StateObjects.h"

namespace {

class RunningGameLevel final : public LevelContext {
public:
    bool Running() override { return GameLevel::Current() != nullptr; }
    void SetCameraTarget(GameObject* object, bool follow, bool wait, GenericPoint<float> kick) override {
        if (GameLevel* level = GameLevel::Current())
            level->SetCameraTarget(object, follow, wait, kick);
    }
    GenericPoint<float> CameraCorner() override {
        const GameLevel* level = GameLevel::Current();
        // Only the top-left corner of the level camera rectangle is given out, not its size.
        return level ? GenericPoint<float>{level->cameraRect.x, level->cameraRect.y} : GenericPoint<float>{0.0f, 0.0f};
    }
    void SnapCameraToPlayer() override {
        if (GameLevel* level = GameLevel::Current())
            level->SnapCameraToPlayer();
    }
    void AddCameraBlock(GenericPoint<float> at) override {
        if (GameLevel* level = GameLevel::Current())
            level->liveCameraBlocks.push_back(at);
    }
    bool ReadyCountdownRunning() override {
        const GameLevel* level = GameLevel::Current();
        // True only while time is left on the ready countdown; a delay of exactly 0 counts as
        // over, as it does in Update.
        return level && level->startDelay > 0.0f;
    }
    void CompleteLevel(bool wipe) override {
        if (GameLevel* level = GameLevel::Current())
            level->CompleteLevel(wipe);
    }
    Sound* Music() override {
        const GameLevel* level = GameLevel::Current();
        return level ? level->bgm.get() : nullptr;
    }
    Sound* BossMusic() override {
        const GameLevel* level = GameLevel::Current();
        return level ? level->bossBgm.get() : nullptr;
    }
    const std::string* FileName() override {
        const GameLevel* level = GameLevel::Current();
        // Points into the level itself, so it stays valid only as long as that level lives.
        return level ? &level->fileName : nullptr;
    }
    PoolManager* Pools() override {
        GameLevel* level = GameLevel::Current();
        // The pools belong to the level's state objects, so another level gives other pools.
        return level ? &ObjectsOf(*level).poolManager : nullptr;
    }
};

}  // namespace

LevelContext& GameLevelContext() {
    // Never destroyed: objects deleted while the process ends may still ask.
    static RunningGameLevel* const context = new RunningGameLevel();
    return *context;
}
